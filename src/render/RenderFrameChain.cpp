// The frame chain: the noise background, the scene's blur and bloom,
// the background and the composite of a world frame, and the overlay's composite over the
// world's snapshot.
#include "render/Render.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace verda {

namespace {

// The bloom's two layers: the scene at half size and at a quarter, magnified.
constexpr float BloomHalfWeight = 0.4f;
constexpr float BloomQuarterWeight = 0.5f;
// The foreground star's near part, laid in front of the scene, ends this many star sizes from
// its centre (fading from 0.6 of it); the far rest is faint and lies in the background.
constexpr float ForegroundNearSizes = 2.0f;
// How far the foreground star's rays turn (in glacial phase) before its layer is drawn anew:
// four frames at 50 a second, a fraction of a pixel at the rim of its light.
constexpr float ForegroundPhaseStep = 0.002f;

void bindTextureUnit(int unit, unsigned int texture)
{
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

} // namespace

void Render::beginFrame(Vec2 cameraPoint, int dt)
{
    worldView.setCamera(cameraPoint);
    sceneIsFrame = false;
    if (adaptiveScale)
        setScaleStep(scaleGovernor.step());
    profile.start();
    animationClocks.advance(dt);
    glViewport(0, 0, screen.width(), screen.height());
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    if (animationClocks.noiseDue()) {
        renderNoise();
        screen.bind();
        profile.mark("noise");
    }
    frameTargets.sceneFbo().bindForDrawing();
    glClear(GL_COLOR_BUFFER_BIT);
    profile.mark("scene clear");
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void Render::renderNoise()
{
    frameTargets.noiseFbo().bindForDrawing();
    shaderLibrary.useProgram(Program::Noise);
    shaderLibrary[Program::Noise].setNamed("offset", worldView.camera().x * worldView.zoom() * 0.05f, worldView.camera().y * worldView.zoom() * 0.05f);
    shaderLibrary[Program::Noise].setNamed("scale", (1.0f - worldView.zoom()) * 0.2f + 1.0f);
    shaderLibrary[Program::Noise].setNamed("seed", animationClocks.seed());
    shaderLibrary[Program::Noise].setTime(animationClocks.glacialPhase());
    const float a = worldView.aspect() * 0.5f;
    const float texcoords[8] = {-a, -0.5f, a, -0.5f, a, 0.5f, -a, 0.5f};
    drawScreenQuad(texcoords);
}

void Render::blurScene()
{
    // The bloom: the scene reduced to half size, that again to a quarter (one bilinear read
    // between four texels averages them exactly), and the quarter magnified back over the
    // half weighted 0.5 against 0.4, together the 0.9 of light the bloom adds. Reductions and
    // magnifications spread each point smoothly, without the copies that taps at offsets
    // leave, and every draw is a plain copy with a constant blend weight, which software
    // rendering runs on its 8-bit fast path.
    glDisable(GL_BLEND);
    shaderLibrary.useProgram(Program::Copy);
    shaderLibrary[Program::Copy].setSampler(ShaderProgram::Tex0, 0);
    frameTargets.bloomFbo().bindForDrawing();
    glBindTexture(GL_TEXTURE_2D, frameTargets.sceneFbo().texture);
    drawScreenQuad();
    frameTargets.quarterFbo().bindForDrawing();
    glBindTexture(GL_TEXTURE_2D, frameTargets.bloomFbo().texture);
    drawScreenQuad();

    frameTargets.bloomFbo().bindForDrawing();
    glEnable(GL_BLEND);
    glBlendColor(BloomHalfWeight, BloomHalfWeight, BloomHalfWeight, BloomQuarterWeight);
    glBlendFunc(GL_CONSTANT_ALPHA, GL_CONSTANT_COLOR);
    glBindTexture(GL_TEXTURE_2D, frameTargets.quarterFbo().texture);
    drawScreenQuad();
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    screen.bind();
    profile.mark("blur");
}

void Render::drawForegroundStar(const std::array<float, 4>& forestar)
{
    // The star turns glacially: its layer is drawn again only when the view or the star
    // changed, or its rays have turned by a noticeable step, not on every frame.
    if (foregroundValid && worldView.worldInverse().m == foregroundView.m && forestar == foregroundStarDrawn
        && std::fabs(animationClocks.glacialPhase() - foregroundPhase) < ForegroundPhaseStep)
        return;
    shaderLibrary.useProgram(Program::Foreground);
    shaderLibrary[Program::Foreground].setTransform(worldView.worldInverse());
    shaderLibrary[Program::Foreground].setColor(forestar);
    shaderLibrary[Program::Foreground].setTime(animationClocks.glacialPhase());
    frameTargets.foregroundFbo().bindForDrawing();
    shaderLibrary[Program::Foreground].setParams(ForegroundNearSizes, 0.0f, 0.0f, 0.0f);
    drawScreenQuad();
    frameTargets.foregroundFarFbo().bindForDrawing();
    shaderLibrary[Program::Foreground].setParams(ForegroundNearSizes, 1.0f, 0.0f, 0.0f);
    drawScreenQuad();
    screen.bind();
    foregroundValid = true;
    foregroundView = worldView.worldInverse();
    foregroundStarDrawn = forestar;
    foregroundPhase = animationClocks.glacialPhase();
    profile.mark("foreground star");
}

bool Render::scissorToForegroundStar(float size, const FBO* target)
{
    // The star stands at the world origin; its near part reaches ForegroundNearSizes sizes,
    // which the view scales as it scales the height: zoom per unit, half the height per unit.
    const int w = target ? target->width : screen.width();
    const int h = target ? target->height : screen.height();
    const float centreX = (worldView.worldMatrix()[12] * 0.5f + 0.5f) * static_cast<float>(w);
    const float centreY = (worldView.worldMatrix()[13] * 0.5f + 0.5f) * static_cast<float>(h);
    const float reach = ForegroundNearSizes * size * worldView.zoom() * 0.5f * static_cast<float>(h) + 2.0f;
    const int left = std::max(static_cast<int>(std::floor(centreX - reach)), 0);
    const int bottom = std::max(static_cast<int>(std::floor(centreY - reach)), 0);
    const int right = std::min(static_cast<int>(std::ceil(centreX + reach)), w);
    const int top = std::min(static_cast<int>(std::ceil(centreY + reach)), h);
    if (right <= left || top <= bottom)
        return false;
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, right - left, top - bottom);
    return true;
}

void Render::copyBlended(unsigned int texture, unsigned int sourceFactor, unsigned int destinationFactor)
{
    shaderLibrary.useProgram(Program::Copy);
    shaderLibrary[Program::Copy].setSampler(ShaderProgram::Tex0, 0);
    glEnable(GL_BLEND);
    glBlendFunc(sourceFactor, destinationFactor);
    glBindTexture(GL_TEXTURE_2D, texture);
    drawScreenQuad();
    glDisable(GL_BLEND);
}

void Render::layForegroundStarOverScene(const std::array<float, 4>& forestar)
{
    // Over the scene at the scene's size: laid over the output after a magnified copy, its
    // blended draw would cost as many pixels as the star covers on the screen, several times
    // more. Laying the background under both afterwards gives the same sum as under the scene
    // alone with the star over that.
    if (!(forestar[3] > 0.0f) || !scissorToForegroundStar(forestar[3], &frameTargets.sceneFbo()))
        return;
    copyBlended(frameTargets.foregroundFbo().texture, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
    profile.mark("composite: foreground star");
}

void Render::endFrame(FBO* target, const std::array<float, 4>& forestar)
{
    blurScene();

    const bool foregroundStar = forestar[3] > 0.0f;
    if (foregroundStar)
        drawForegroundStar(forestar);

    // Everything behind the scene is joined at half size, where a pixel costs a quarter of one
    // in the full-size composite: the nebula, the far light of the foreground star and the
    // scene's bloom added. Each is a draw of one texture read, which software rendering runs on
    // its fast path. The stars follow. The background is opaque: its alpha is cleared to one
    // and masked.
    frameTargets.backgroundFbo().bindForDrawing();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    shaderLibrary.useProgram(Program::Background);
    shaderLibrary[Program::Background].setSampler(ShaderProgram::Tex0, 0);
    glBindTexture(GL_TEXTURE_2D, frameTargets.noiseFbo().texture);
    drawScreenQuad();
    shaderLibrary.useProgram(Program::Copy);
    shaderLibrary[Program::Copy].setSampler(ShaderProgram::Tex0, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    if (foregroundStar) {
        glBindTexture(GL_TEXTURE_2D, frameTargets.foregroundFarFbo().texture);
        drawScreenQuad();
    }
    glBindTexture(GL_TEXTURE_2D, frameTargets.bloomFbo().texture);
    drawScreenQuad();
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    profile.mark("background");
    // The copies so far go to the renderer on their own: software rendering draws a tile on its
    // 8-bit fast path only when every draw in it can go there, and the stars' shader cannot,
    // while the stars lie in every tile of the background.
    glFlush();
    backgroundStars.draw();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    screen.bind();
    profile.mark("background stars");

    // On software rendering the present reads every frame back anyway: the scene is left as
    // the frame and its background apart, and the present lays the one under the other and
    // brings them to the window's size on the CPU, for a fraction of what blended and resized
    // copies cost software rendering.
    if (!target && screen.inTexture()) {
        frameTargets.sceneFbo().bindForDrawing();
        layForegroundStarOverScene(forestar);
        sceneIsFrame = true;
        bindTextureUnit(0, 0);
        shaderLibrary.useProgram(Program::Std);
        shaderLibrary[Program::Std].setTransform(worldView.worldMatrix());
        return;
    }

    // Where the scene is smaller than the output (the coarser scale steps), the background
    // goes under the scene in the scene's own target (the bloom was taken first): blending
    // (one minus destination alpha, one) adds it where the scene's alpha leaves it showing,
    // the same sum as laying the scene over the background, and leaves the scene opaque; the
    // output then takes one plain copy without blending. A blended copy magnified by 1.5 would
    // leave software rendering's fast path and cost twice as much. Where the scene is as large
    // as the output or larger, the background is magnified to the output and the scene laid
    // over it there, which costs less than the pass under the scene.
    const int outputWidth = target ? target->width : screen.width();
    const bool backgroundUnderScene = frameTargets.sceneFbo().width < outputWidth;
    if (backgroundUnderScene) {
        frameTargets.sceneFbo().bindForDrawing();
        layForegroundStarOverScene(forestar);
        copyBlended(frameTargets.backgroundFbo().texture, GL_ONE_MINUS_DST_ALPHA, GL_ONE);
        profile.mark("composite: background under the scene");
        screen.bind();
    }

    if (target) {
        target->bindForDrawing();
    } else {
        screen.bind();
        glViewport(0, 0, screen.width(), screen.height());
    }
    bindTextureUnit(3, foregroundStar ? frameTargets.foregroundFbo().texture : clearTexture.id);
    bindTextureUnit(2, frameTargets.bloomFbo().texture);
    bindTextureUnit(1, frameTargets.sceneFbo().texture);
    bindTextureUnit(0, frameTargets.backgroundFbo().texture);
    // Every draw of the composite reads one texture, on software rendering's fast path; the
    // foreground star comes last, in front of everything (its light is premultiplied; its
    // alpha hides what lies behind its core), unless it already lies over the scene.
    if (!backgroundUnderScene) {
        shaderLibrary.useProgram(Program::Copy);
        shaderLibrary[Program::Copy].setSampler(ShaderProgram::Tex0, 0);
        drawScreenQuad();
        profile.mark("composite: background");
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    shaderLibrary.useProgram(Program::Final);
    for (int unit = 0; unit < 4; ++unit)
        shaderLibrary[Program::Final].setSampler(static_cast<ShaderProgram::Uniform>(ShaderProgram::Tex0 + unit), unit);
    shaderLibrary[Program::Final].setNamed("sampleOffset", 0.7f / static_cast<float>(frameTargets.sceneFbo().width),
                          0.7f / static_cast<float>(frameTargets.sceneFbo().height));
    drawScreenQuad();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    profile.mark("composite: scene");
    if (foregroundStar && !backgroundUnderScene && scissorToForegroundStar(forestar[3], target)) {
        shaderLibrary.useProgram(Program::Copy);
        glBindTexture(GL_TEXTURE_2D, frameTargets.foregroundFbo().texture);
        drawScreenQuad();
        glDisable(GL_SCISSOR_TEST);
        profile.mark("composite: foreground star");
    }
    glDisable(GL_BLEND);

    bindTextureUnit(2, 0);
    bindTextureUnit(1, 0);
    bindTextureUnit(0, 0);

    if (target == &frameTargets.snapshotFbo())
        snapshotSoftened = false;
    if (target) {
        screen.bind();
        glViewport(0, 0, screen.width(), screen.height());
    } else {
        shaderLibrary.useProgram(Program::Std);
        shaderLibrary[Program::Std].setTransform(worldView.worldMatrix());
    }
}

void Render::drawTitle(const std::string& text, const std::array<float, 4>& color)
{
    const Mat4 projection = Mat4::chapterProjection(worldView.aspect());
    sceneIsFrame = false;
    frameTargets.sceneFbo().bindForDrawing();
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    shaderLibrary.useProgram(Program::Font);
    shaderLibrary[Program::Font].setTransform(projection);
    shaderLibrary[Program::Font].setSampler(ShaderProgram::Tex0, 0);
    shaderLibrary[Program::Font].setColor(color);
    constexpr float Size = 0.21f;
    const float w = titleFont.measure(text);
    titleFont.drawTextAt(-w * Size * 0.5f, 0.25f, Size, text);
}

void Render::softenSnapshot()
{
    // The frozen level picture reduced step by step to about an eighth of the screen's width
    // and magnified back to half size: each step averages, each enlargement spreads smoothly,
    // so a star or a link softens into a glow without copies of itself, as wide at every scale
    // step. The snapshot changes only when the world draws into it, so this runs once per
    // overlay rather than every frame.
    glDisable(GL_BLEND);
    shaderLibrary.useProgram(Program::Copy);
    shaderLibrary[Program::Copy].setSampler(ShaderProgram::Tex0, 0);
    const int eighthOfScreen = screen.width() / 8;
    const bool deepest = std::abs(frameTargets.eighthFbo().width - eighthOfScreen) < std::abs(frameTargets.quarterFbo().width - eighthOfScreen);
    std::vector<const FBO*> chain = {&frameTargets.snapshotFbo(), &frameTargets.snapshotSoftFbo(), &frameTargets.quarterFbo()};
    if (deepest)
        chain.insert(chain.end(), {&frameTargets.eighthFbo(), &frameTargets.quarterFbo()});
    chain.push_back(&frameTargets.snapshotSoftFbo());
    for (std::size_t i = 1; i < chain.size(); ++i) {
        chain[i]->bindForDrawing();
        glBindTexture(GL_TEXTURE_2D, chain[i - 1]->texture);
        drawScreenQuad();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    snapshotSoftened = true;
}

void Render::endOverlayFrame(const std::array<float, 4>& tint)
{
    // What the overlay's composite shows, with a = tint alpha (how far the overlay has come):
    //   level = snapshot * (1 - a) + (soft * 0.45 + tint * 0.12) * a,
    //   out = level * (1 - overlay alpha) + overlay + glow,
    // soft being the softened snapshot, glow the overlay's bloom. It is drawn one texture at a
    // time, each a plain copy weighted by the blend constant, which software rendering runs on
    // its fast path: the soft level at half size, then the full-size layers, the overlay over
    // them as the world's scene is, and its glow.
    sceneIsFrame = false;
    if (!snapshotSoftened)
        softenSnapshot();
    blurScene();
    const float a = std::min(std::max(tint[3], 0.0f), 1.0f);
    shaderLibrary.useProgram(Program::Copy);
    shaderLibrary[Program::Copy].setSampler(ShaderProgram::Tex0, 0);

    // Half size, in the background target (free once the bloom is taken): the tint and the
    // soft level.
    frameTargets.backgroundFbo().bindForDrawing();
    glClearColor(tint[0] * 0.12f * a, tint[1] * 0.12f * a, tint[2] * 0.12f * a, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_BLEND);
    if (a > 0.001f) {
        glBlendColor(0.0f, 0.0f, 0.0f, 0.45f * a);
        glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE);
        glBindTexture(GL_TEXTURE_2D, frameTargets.snapshotSoftFbo().texture);
        drawScreenQuad();
    }
    profile.mark("overlay: soft level");

    // Full size: the sharp snapshot fading out, the half-size layer, the overlay over them.
    screen.bind();
    glViewport(0, 0, screen.width(), screen.height());
    if (a < 0.999f) {
        glBlendColor(0.0f, 0.0f, 0.0f, 1.0f - a);
        glBlendFunc(GL_CONSTANT_ALPHA, GL_ZERO);
        glBindTexture(GL_TEXTURE_2D, frameTargets.snapshotFbo().texture);
        drawScreenQuad();
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glDisable(GL_BLEND);
    }
    glBindTexture(GL_TEXTURE_2D, frameTargets.backgroundFbo().texture);
    drawScreenQuad();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, frameTargets.sceneFbo().texture);
    drawScreenQuad();
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, frameTargets.bloomFbo().texture);
    drawScreenQuad();
    glDisable(GL_BLEND);
    profile.mark("overlay: composite");
    glBindTexture(GL_TEXTURE_2D, 0);
    shaderLibrary.useNoProgram();
}

} // namespace verda
