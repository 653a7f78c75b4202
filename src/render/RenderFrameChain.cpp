// The frame chain: the clocks and phases, the noise background, the scene's blur and bloom,
// the background and the composite of a world frame, and the overlay's composite over the
// world's snapshot.
#include "render/Render.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace verda {

namespace {

constexpr float TwoPi = 6.28318530717958647692f;

float wrapAngle(float angle)
{
    return angle - TwoPi * std::floor(angle / TwoPi);
}

void bindTextureUnit(int unit, unsigned int texture)
{
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

} // namespace

void Render::advanceClocks(int dt)
{
    const float step = static_cast<float>(dt);
    clock += step * 0.0125f;
    if (clock > 1000.0f)
        clock = 0.0f;
    midPhase = wrapAngle(midPhase + step * 0.00125f);
    slowPhase = wrapAngle(slowPhase + step * 0.00025f);
    glacialPhase = wrapAngle(glacialPhase + step * 0.000025f);
}

bool Render::noiseDue()
{
    ++noiseCountdown;
    if (noiseCountdown < 2)
        return false;
    noiseCountdown = 0;
    return true;
}

void Render::beginFrame(Vec2 cameraPoint, int dt)
{
    camera = cameraPoint;
    profile.start();
    advanceClocks(dt);
    glViewport(0, 0, drawWidth, drawHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    if (noiseDue()) {
        renderNoise();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        profile.mark("noise");
    }
    sceneFbo.bindForDrawing();
    glClear(GL_COLOR_BUFFER_BIT);
    profile.mark("scene clear");
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void Render::renderNoise()
{
    noiseFbo.bindForDrawing();
    useProgram(&noiseProgram);
    noiseProgram.setNamed("offset", camera.x * zoom * 0.05f, camera.y * zoom * 0.05f);
    noiseProgram.setNamed("scale", (1.0f - zoom) * 0.2f + 1.0f);
    noiseProgram.setNamed("seed", seed);
    noiseProgram.setTime(glacialPhase);
    const float a = aspect * 0.5f;
    const float texcoords[8] = {-a, -0.5f, a, -0.5f, a, 0.5f, -a, 0.5f};
    drawScreenQuad(texcoords);
}

void Render::blurScene()
{
    // The bloom: the scene at half size, blurred across and then down by three taps each
    // (weights 0.3795, 0.2846, 0.2846, 1.2 texels apart; bilinear reads between texels cover
    // five), the two passes together weighing it at 0.9. Every tap is a plain copy added with
    // a constant blend weight, which software rendering runs on its 8-bit fast path; a shader
    // reading three taps runs in floats, three times slower.
    glDisable(GL_BLEND);
    useProgram(&blurProgram);
    blurProgram.setSampler(ShaderProgram::Tex0, 0);
    blurFboV.bindForDrawing();
    glBindTexture(GL_TEXTURE_2D, sceneFbo.texture);
    drawScreenQuad();

    glEnable(GL_BLEND);
    const float dx = 1.2f / static_cast<float>(blurFboH.width);
    const float dy = 1.2f / static_cast<float>(blurFboV.height);
    blurTaps(blurFboH, blurFboV, dx, 0.0f);
    blurTaps(blurFboV, blurFboH, 0.0f, dy);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    profile.mark("blur");
}

void Render::blurTaps(FBO& target, const FBO& source, float dx, float dy)
{
    target.bindForDrawing();
    glBindTexture(GL_TEXTURE_2D, source.texture);
    const struct {
        float offset;
        float weight;
    } taps[] = {{0.0f, 0.3795f}, {1.0f, 0.2846f}, {-1.0f, 0.2846f}};
    bool first = true;
    for (const auto& tap : taps) {
        const float x = tap.offset * dx;
        const float y = tap.offset * dy;
        const float texcoords[8] = {x, y, 1.0f + x, y, 1.0f + x, 1.0f + y, x, 1.0f + y};
        glBlendColor(tap.weight, tap.weight, tap.weight, tap.weight);
        glBlendFunc(GL_CONSTANT_ALPHA, first ? GL_ZERO : GL_ONE);
        drawScreenQuad(texcoords);
        first = false;
    }
}

void Render::endFrame(FBO* target, const std::array<float, 4>& forestar)
{
    blurScene();

    const bool foregroundStar = forestar[3] > 0.0f;
    if (foregroundStar) {
        foregroundFbo.bindForDrawing();
        useProgram(&foregroundProgram);
        foregroundProgram.setTransform(worldInverse);
        foregroundProgram.setColor(forestar);
        foregroundProgram.setTime(glacialPhase);
        drawScreenQuad();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        profile.mark("foreground star");
    }

    // The background replaces the horizontal blur, which is no longer needed. Everything that
    // comes at half size is joined here, where a pixel costs a quarter of one in the full-size
    // composite: the nebula, the foreground star's light over it, the scene's bloom added. Each
    // is a draw of one texture read, which software rendering runs on its fast path. The
    // stars follow. The background is opaque: its alpha is cleared to one and masked.
    blurFboH.bindForDrawing();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    useProgram(&backgroundProgram);
    backgroundProgram.setSampler(ShaderProgram::Tex0, 0);
    glBindTexture(GL_TEXTURE_2D, noiseFbo.texture);
    drawScreenQuad();
    useProgram(&copyProgram);
    copyProgram.setSampler(ShaderProgram::Tex0, 0);
    glEnable(GL_BLEND);
    if (foregroundStar) {
        // The star's light is premultiplied; its alpha hides the nebula behind its core.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, foregroundFbo.texture);
        drawScreenQuad();
    }
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, blurFboV.texture);
    drawScreenQuad();
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    profile.mark("background");
    drawStarfield();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    profile.mark("background stars");

    if (target)
        target->bindForDrawing();
    else
        glViewport(0, 0, drawWidth, drawHeight);
    bindTextureUnit(3, foregroundStar ? foregroundFbo.texture : clearTexture.id);
    bindTextureUnit(2, blurFboV.texture);
    bindTextureUnit(1, sceneFbo.texture);
    bindTextureUnit(0, blurFboH.texture);
    // The composite is two draws of one texture read each, both on software rendering's fast
    // path, together less than half the cost of one draw reading both: the background
    // magnified to the output, then the sharp scene over it.
    useProgram(&copyProgram);
    copyProgram.setSampler(ShaderProgram::Tex0, 0);
    drawScreenQuad();
    profile.mark("composite: background");
    useProgram(&finalProgram);
    for (int unit = 0; unit < 4; ++unit)
        finalProgram.setSampler(static_cast<ShaderProgram::Uniform>(ShaderProgram::Tex0 + unit), unit);
    finalProgram.setNamed("sampleOffset", 0.7f / static_cast<float>(sceneFbo.width),
                          0.7f / static_cast<float>(sceneFbo.height));
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawScreenQuad();
    glDisable(GL_BLEND);
    profile.mark("composite: scene");

    bindTextureUnit(2, 0);
    bindTextureUnit(1, 0);
    bindTextureUnit(0, 0);

    if (target == &snapshotFbo)
        snapshotSoftened = false;
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, drawWidth, drawHeight);
    } else {
        useProgram(&stdProgram);
        stdProgram.setTransform(worldMatrix);
    }
}

void Render::drawTitle(const std::string& text, const std::array<float, 4>& color)
{
    const Mat4 projection = Mat4::chapterProjection(aspect);
    sceneFbo.bindForDrawing();
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    useProgram(&fontProgram);
    fontProgram.setTransform(projection);
    fontProgram.setSampler(ShaderProgram::Tex0, 0);
    fontProgram.setColor(color);
    constexpr float Size = 0.21f;
    const float w = titleFont.measure(text);
    titleFont.drawTextAt(-w * Size * 0.5f, 0.25f, Size, text);
}

void Render::softenSnapshot()
{
    // The frozen level picture averaged over four points about six pixels off each diagonal,
    // at half size. The snapshot changes only when the world draws into it, so this runs once
    // per overlay rather than every frame.
    snapshotSoftFbo.bindForDrawing();
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendColor(0.25f, 0.25f, 0.25f, 0.25f);
    glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE);
    useProgram(&final2Program);
    final2Program.setSampler(ShaderProgram::Tex0, 0);
    glBindTexture(GL_TEXTURE_2D, snapshotFbo.texture);
    constexpr float Rx = 0.0045f;
    constexpr float Ry = 0.008f;
    for (const Vec2 offset : {Vec2(Rx, Ry), Vec2(-Rx, -Ry), Vec2(Rx, -Ry), Vec2(-Rx, Ry)}) {
        const float texcoords[8] = {offset.x, offset.y, 1.0f + offset.x, offset.y,
                                    1.0f + offset.x, 1.0f + offset.y, offset.x, 1.0f + offset.y};
        drawScreenQuad(texcoords);
    }
    glDisable(GL_BLEND);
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
    blurScene();
    if (!snapshotSoftened)
        softenSnapshot();
    const float a = std::min(std::max(tint[3], 0.0f), 1.0f);
    useProgram(&final2Program);
    final2Program.setSampler(ShaderProgram::Tex0, 0);

    // Half size, in blurFboH (free once the blur is done): the tint and the soft level.
    blurFboH.bindForDrawing();
    glClearColor(tint[0] * 0.12f * a, tint[1] * 0.12f * a, tint[2] * 0.12f * a, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_BLEND);
    if (a > 0.001f) {
        glBlendColor(0.0f, 0.0f, 0.0f, 0.45f * a);
        glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE);
        glBindTexture(GL_TEXTURE_2D, snapshotSoftFbo.texture);
        drawScreenQuad();
    }
    profile.mark("overlay: soft level");

    // Full size: the sharp snapshot fading out, the half-size layer, the overlay over them.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawWidth, drawHeight);
    if (a < 0.999f) {
        glBlendColor(0.0f, 0.0f, 0.0f, 1.0f - a);
        glBlendFunc(GL_CONSTANT_ALPHA, GL_ZERO);
        glBindTexture(GL_TEXTURE_2D, snapshotFbo.texture);
        drawScreenQuad();
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glDisable(GL_BLEND);
    }
    glBindTexture(GL_TEXTURE_2D, blurFboH.texture);
    drawScreenQuad();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, sceneFbo.texture);
    drawScreenQuad();
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, blurFboV.texture);
    drawScreenQuad();
    glDisable(GL_BLEND);
    profile.mark("overlay: composite");
    glBindTexture(GL_TEXTURE_2D, 0);
    useProgram(nullptr);
}

} // namespace verda
