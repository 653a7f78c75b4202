#include "render/FrameChain.h"

#include "render/AnimationClocks.h"
#include "render/BackgroundStars.h"
#include "render/FrameProfile.h"
#include "render/FrameTargets.h"
#include "render/ScreenTarget.h"
#include "render/ShaderLibrary.h"
#include "render/SharedGeometry.h"
#include "render/WorldView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

void FrameChain::setUp()
{
    const std::uint8_t transparent[4] = {0, 0, 0, 0};
    clearTexture.upload(transparent, 1, 1);
}

void FrameChain::targetsRenewed()
{
    foregroundValid = false;
    snapshotSoftened = false;
    clocks.refreshNoiseNext();
}

void FrameChain::drawLoadingFrame(float loadingClock)
{
    sceneIsFrame = false;
    screen.bind();
    glViewport(0, 0, screen.width(), screen.height());
    glDisable(GL_BLEND);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const ShaderProgram& loading = programs.useProgram(Program::Loading);
    loading.setTime(loadingClock);
    loading.setNamed("aspect", view.aspect());
    drawScreenQuad();
}

void FrameChain::beginFrame(int dt)
{
    sceneIsFrame = false;
    profile.start();
    clocks.advance(dt);
    glViewport(0, 0, screen.width(), screen.height());
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    if (clocks.noiseDue()) {
        renderNoise();
        screen.bind();
        profile.mark("noise");
    }
    targets.sceneFbo().bindForDrawing();
    glClear(GL_COLOR_BUFFER_BIT);
    profile.mark("scene clear");
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void FrameChain::renderNoise()
{
    targets.noiseFbo().bindForDrawing();
    const ShaderProgram& noise = programs.useProgram(Program::Noise);
    const Vec2 camera = view.camera();
    const float zoom = view.zoom();
    noise.setNamed("offset", camera.x * zoom * 0.05f, camera.y * zoom * 0.05f);
    noise.setNamed("scale", (1.0f - zoom) * 0.2f + 1.0f);
    noise.setNamed("seed", clocks.seed());
    noise.setTime(clocks.glacialPhase());
    const float a = view.aspect() * 0.5f;
    const float texcoords[8] = {-a, -0.5f, a, -0.5f, a, 0.5f, -a, 0.5f};
    drawScreenQuad(texcoords);
}

void FrameChain::bloomScene()
{
    // The bloom: the scene reduced to half size, that again to a quarter (one bilinear read
    // between four texels averages them exactly), and the quarter magnified back over the
    // half weighted 0.5 against 0.4, together the 0.9 of light the bloom adds. Reductions and
    // magnifications spread each point smoothly, without the copies that taps at offsets
    // leave, and every draw is a plain copy with a constant blend weight, which software
    // rendering runs on its 8-bit fast path.
    glDisable(GL_BLEND);
    programs.useProgram(Program::Copy).setSampler(ShaderProgram::Tex0, 0);
    const FBO& bloom = targets.bloomFbo();
    const FBO& quarter = targets.quarterFbo();
    bloom.bindForDrawing();
    glBindTexture(GL_TEXTURE_2D, targets.sceneFbo().texture);
    drawScreenQuad();
    quarter.bindForDrawing();
    glBindTexture(GL_TEXTURE_2D, bloom.texture);
    drawScreenQuad();

    bloom.bindForDrawing();
    glEnable(GL_BLEND);
    glBlendColor(BloomHalfWeight, BloomHalfWeight, BloomHalfWeight, BloomQuarterWeight);
    glBlendFunc(GL_CONSTANT_ALPHA, GL_CONSTANT_COLOR);
    glBindTexture(GL_TEXTURE_2D, quarter.texture);
    drawScreenQuad();
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    screen.bind();
    profile.mark("blur");
}

void FrameChain::drawForegroundStar(const std::array<float, 4>& forestar)
{
    // The star turns glacially: its layer is drawn again only when the view or the star
    // changed, or its rays have turned by a noticeable step, not on every frame.
    const Mat4& inverse = view.worldInverse();
    const float phase = clocks.glacialPhase();
    if (foregroundValid && inverse.m == foregroundView.m && forestar == foregroundStarDrawn
        && std::fabs(phase - foregroundPhase) < ForegroundPhaseStep)
        return;
    const ShaderProgram& foreground = programs.useProgram(Program::Foreground);
    foreground.setTransform(inverse);
    foreground.setColor(forestar);
    foreground.setTime(phase);
    targets.foregroundFbo().bindForDrawing();
    foreground.setParams(ForegroundNearSizes, 0.0f, 0.0f, 0.0f);
    drawScreenQuad();
    targets.foregroundFarFbo().bindForDrawing();
    foreground.setParams(ForegroundNearSizes, 1.0f, 0.0f, 0.0f);
    drawScreenQuad();
    screen.bind();
    foregroundValid = true;
    foregroundView = inverse;
    foregroundStarDrawn = forestar;
    foregroundPhase = phase;
    profile.mark("foreground star");
}

bool FrameChain::scissorToForegroundStar(float size, const FBO* target) const
{
    // The star stands at the world origin; its near part reaches ForegroundNearSizes sizes,
    // which the view scales as it scales the height: zoom per unit, half the height per unit.
    const int w = target ? target->width : screen.width();
    const int h = target ? target->height : screen.height();
    const Mat4& world = view.worldMatrix();
    const float centreX = (world[12] * 0.5f + 0.5f) * static_cast<float>(w);
    const float centreY = (world[13] * 0.5f + 0.5f) * static_cast<float>(h);
    const float reach = ForegroundNearSizes * size * view.zoom() * 0.5f * static_cast<float>(h) + 2.0f;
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

void FrameChain::copyBlended(unsigned int texture, unsigned int sourceFactor, unsigned int destinationFactor) const
{
    programs.useProgram(Program::Copy).setSampler(ShaderProgram::Tex0, 0);
    glEnable(GL_BLEND);
    glBlendFunc(sourceFactor, destinationFactor);
    glBindTexture(GL_TEXTURE_2D, texture);
    drawScreenQuad();
    glDisable(GL_BLEND);
}

void FrameChain::layForegroundStarOverScene(const std::array<float, 4>& forestar)
{
    // Over the scene at the scene's size: laid over the output after a magnified copy, its
    // blended draw would cost as many pixels as the star covers on the screen, several times
    // more. Laying the background under both afterwards gives the same sum as under the scene
    // alone with the star over that.
    if (!(forestar[3] > 0.0f) || !scissorToForegroundStar(forestar[3], &targets.sceneFbo()))
        return;
    copyBlended(targets.foregroundFbo().texture, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
    profile.mark("composite: foreground star");
}

void FrameChain::buildBackground(bool foregroundStar)
{
    // Everything behind the scene is joined at half size, where a pixel costs a quarter of one
    // in the full-size composite: the nebula, the far light of the foreground star and the
    // scene's bloom added. Each is a draw of one texture read, which software rendering runs on
    // its fast path. The stars follow. The background is opaque: its alpha is cleared to one
    // and masked.
    targets.backgroundFbo().bindForDrawing();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    programs.useProgram(Program::Background).setSampler(ShaderProgram::Tex0, 0);
    glBindTexture(GL_TEXTURE_2D, targets.noiseFbo().texture);
    drawScreenQuad();
    programs.useProgram(Program::Copy).setSampler(ShaderProgram::Tex0, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    if (foregroundStar) {
        glBindTexture(GL_TEXTURE_2D, targets.foregroundFarFbo().texture);
        drawScreenQuad();
    }
    glBindTexture(GL_TEXTURE_2D, targets.bloomFbo().texture);
    drawScreenQuad();
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    profile.mark("background");
    // The copies so far go to the renderer apart from the stars, which cannot take the fast path
    // and lie in every tile of the background (docs/rendering.md, "The fast path").
    glFlush();
    stars.draw();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    screen.bind();
    profile.mark("background stars");
}

void FrameChain::endFrame(const FBO* target, const std::array<float, 4>& forestar)
{
    bloomScene();
    const bool foregroundStar = forestar[3] > 0.0f;
    if (foregroundStar)
        drawForegroundStar(forestar);
    buildBackground(foregroundStar);
    switch (compositePath(target)) {
    case CompositePath::SceneLeftForThePresent:
        leaveSceneForThePresent(forestar);
        return;
    case CompositePath::BackgroundUnderScene:
        compositeBackgroundUnderScene(target, forestar);
        break;
    case CompositePath::SceneOverBackground:
        compositeSceneOverBackground(target, forestar);
        break;
    }
    finishComposite(target);
}

FrameChain::CompositePath FrameChain::compositePath(const FBO* target) const
{
    if (!target && screen.inTexture())
        return CompositePath::SceneLeftForThePresent;
    const int outputWidth = target ? target->width : screen.width();
    return targets.sceneFbo().width < outputWidth ? CompositePath::BackgroundUnderScene
                                                  : CompositePath::SceneOverBackground;
}

void FrameChain::leaveSceneForThePresent(const std::array<float, 4>& forestar)
{
    // The present reads every frame back anyway: the scene is left as the frame and its
    // background apart, and the present lays the one under the other and brings them to the
    // window's size on the CPU, for a fraction of what blended and resized copies cost software
    // rendering.
    targets.sceneFbo().bindForDrawing();
    layForegroundStarOverScene(forestar);
    sceneIsFrame = true;
    bindTextureUnit(0, 0);
    programs.useProgram(Program::Std).setTransform(view.worldMatrix());
}

void FrameChain::compositeBackgroundUnderScene(const FBO* target, const std::array<float, 4>& forestar)
{
    // The background goes under the scene in the scene's own target (the bloom was taken
    // first): blending (one minus destination alpha, one) adds it where the scene's alpha
    // leaves it showing, the same sum as laying the scene over the background, and leaves the
    // scene opaque; the output then takes one plain copy without blending. A blended copy
    // magnified by 1.5 would leave software rendering's fast path (docs/rendering.md, "The fast
    // path").
    targets.sceneFbo().bindForDrawing();
    layForegroundStarOverScene(forestar);
    copyBlended(targets.backgroundFbo().texture, GL_ONE_MINUS_DST_ALPHA, GL_ONE);
    profile.mark("composite: background under the scene");
    bindOutput(target, forestar[3] > 0.0f);
    drawSceneOnOutput();
    profile.mark("composite: scene");
}

void FrameChain::compositeSceneOverBackground(const FBO* target, const std::array<float, 4>& forestar)
{
    // The background is magnified to the output and the scene laid over it there, which costs
    // less than the pass under the scene where the scene is as large as the output. Every draw
    // reads one texture, on software rendering's fast path; the foreground star comes last, in
    // front of everything (its light is premultiplied; its alpha hides what lies behind its
    // core).
    const bool foregroundStar = forestar[3] > 0.0f;
    bindOutput(target, foregroundStar);
    programs.useProgram(Program::Copy).setSampler(ShaderProgram::Tex0, 0);
    drawScreenQuad();
    profile.mark("composite: background");
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawSceneOnOutput();
    profile.mark("composite: scene");
    if (foregroundStar && scissorToForegroundStar(forestar[3], target)) {
        programs.useProgram(Program::Copy);
        glBindTexture(GL_TEXTURE_2D, targets.foregroundFbo().texture);
        drawScreenQuad();
        glDisable(GL_SCISSOR_TEST);
        profile.mark("composite: foreground star");
    }
}

void FrameChain::bindOutput(const FBO* target, bool foregroundStar) const
{
    if (target) {
        target->bindForDrawing();
    } else {
        screen.bind();
        glViewport(0, 0, screen.width(), screen.height());
    }
    bindTextureUnit(3, foregroundStar ? targets.foregroundFbo().texture : clearTexture.id);
    bindTextureUnit(2, targets.bloomFbo().texture);
    bindTextureUnit(1, targets.sceneFbo().texture);
    bindTextureUnit(0, targets.backgroundFbo().texture);
}

void FrameChain::drawSceneOnOutput() const
{
    const ShaderProgram& composite = programs.useProgram(Program::Final);
    for (int unit = 0; unit < 4; ++unit)
        composite.setSampler(static_cast<ShaderProgram::Uniform>(ShaderProgram::Tex0 + unit), unit);
    const FBO& scene = targets.sceneFbo();
    composite.setNamed("sampleOffset", 0.7f / static_cast<float>(scene.width), 0.7f / static_cast<float>(scene.height));
    drawScreenQuad();
}

void FrameChain::finishComposite(const FBO* target)
{
    glDisable(GL_BLEND);
    bindTextureUnit(2, 0);
    bindTextureUnit(1, 0);
    bindTextureUnit(0, 0);
    if (target == &targets.snapshotFbo())
        snapshotSoftened = false;
    if (target) {
        screen.bind();
        glViewport(0, 0, screen.width(), screen.height());
    } else {
        // Ready for drawing straight onto the frame after it.
        programs.useProgram(Program::Std).setTransform(view.worldMatrix());
    }
}

void FrameChain::beginOverlayFrame()
{
    sceneIsFrame = false;
    targets.sceneFbo().bindForDrawing();
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void FrameChain::softenSnapshot()
{
    // The frozen level picture reduced step by step to about an eighth of the screen's width
    // and magnified back to half size: each step averages, each enlargement spreads smoothly,
    // so a star or a link softens into a glow without copies of itself, as wide at every scale
    // step. The snapshot changes only when the world draws into it, so this runs once per
    // overlay rather than every frame.
    glDisable(GL_BLEND);
    programs.useProgram(Program::Copy).setSampler(ShaderProgram::Tex0, 0);
    const FBO& soft = targets.snapshotSoftFbo();
    const FBO& quarter = targets.quarterFbo();
    const FBO& eighth = targets.eighthFbo();
    const int eighthOfScreen = screen.width() / 8;
    const bool deepest = std::abs(eighth.width - eighthOfScreen) < std::abs(quarter.width - eighthOfScreen);
    std::vector<const FBO*> steps = {&targets.snapshotFbo(), &soft, &quarter};
    if (deepest)
        steps.insert(steps.end(), {&eighth, &quarter});
    steps.push_back(&soft);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        steps[i]->bindForDrawing();
        glBindTexture(GL_TEXTURE_2D, steps[i - 1]->texture);
        drawScreenQuad();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    snapshotSoftened = true;
}

void FrameChain::endOverlayFrame(const std::array<float, 4>& tint)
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
    bloomScene();
    const float a = std::min(std::max(tint[3], 0.0f), 1.0f);
    programs.useProgram(Program::Copy).setSampler(ShaderProgram::Tex0, 0);

    // Half size, in the background target (free once the bloom is taken): the tint and the
    // soft level.
    targets.backgroundFbo().bindForDrawing();
    glClearColor(tint[0] * 0.12f * a, tint[1] * 0.12f * a, tint[2] * 0.12f * a, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_BLEND);
    if (a > 0.001f) {
        glBlendColor(0.0f, 0.0f, 0.0f, 0.45f * a);
        glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE);
        glBindTexture(GL_TEXTURE_2D, targets.snapshotSoftFbo().texture);
        drawScreenQuad();
    }
    profile.mark("overlay: soft level");

    // Full size: the sharp snapshot fading out, the half-size layer, the overlay over them.
    screen.bind();
    glViewport(0, 0, screen.width(), screen.height());
    if (a < 0.999f) {
        glBlendColor(0.0f, 0.0f, 0.0f, 1.0f - a);
        glBlendFunc(GL_CONSTANT_ALPHA, GL_ZERO);
        glBindTexture(GL_TEXTURE_2D, targets.snapshotFbo().texture);
        drawScreenQuad();
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glDisable(GL_BLEND);
    }
    glBindTexture(GL_TEXTURE_2D, targets.backgroundFbo().texture);
    drawScreenQuad();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, targets.sceneFbo().texture);
    drawScreenQuad();
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, targets.bloomFbo().texture);
    drawScreenQuad();
    glDisable(GL_BLEND);
    profile.mark("overlay: composite");
    glBindTexture(GL_TEXTURE_2D, 0);
    programs.useNoProgram();
}

PresentedFrame FrameChain::frameToPresent() const
{
    if (sceneIsFrame && screen.inTexture()) {
        const FBO& scene = targets.sceneFbo();
        const FBO& background = targets.backgroundFbo();
        return {scene.framebuffer, scene.width, scene.height,
                {background.framebuffer, background.width, background.height}};
    }
    return {screen.framebuffer(), screen.width(), screen.height(), {}};
}

} // namespace verda
