#include "render/MenuMask.h"

#include "render/Render.h"
#include "render/TexturePatches.h"
#include "services/Chapter.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

namespace verda {

namespace {

// Where mask_frag.glsl erases nothing, in the layout's units (the screen's half-width is
// aspect / layoutScale, at least 16 / 9; its half-height at least 1): inside the edges' fade
// (0.35 in from the sides, 0.92 down), below the title (0.5) and left of the buttons (0.78).
constexpr float EdgeFadeWidth = 0.35f;
constexpr float BottomFadeStartY = 0.92f;
constexpr float TitleFadeStartY = 0.5f;
constexpr float ButtonsFadeStartX = 0.78f;

} // namespace

std::array<MenuMask::Area, 4> MenuMask::erasingBands(float aspect)
{
    // From the layout's units to texture coordinates of the screen.
    const float scale = Chapter::layoutScale(aspect);
    const auto u = [aspect, scale](float x) { return 0.5f + x * scale / (2.0f * aspect); };
    const auto v = [scale](float y) { return 0.5f + y * scale * 0.5f; };
    // The layout is at least 16:9 wide, so the middle is free of the edges' fade on any screen.
    const float inner = aspect / scale - EdgeFadeWidth;
    const float left = u(-inner);
    const float right = u(std::min(ButtonsFadeStartX, inner));
    const float bottom = v(-BottomFadeStartY);
    const float top = v(TitleFadeStartY);
    return {{{0.0f, 0.0f, 1.0f, bottom},
             {0.0f, top, 1.0f, 1.0f},
             {0.0f, bottom, left, top},
             {right, bottom, 1.0f, top}}};
}

void MenuMask::build(Render& renderer)
{
    const FBO& scene = renderer.targets().sceneFbo();
    maskFbo.create(scene.width, scene.height);
    maskFbo.bindForDrawing();
    glDisable(GL_BLEND);
    const float aspect = renderer.view().aspect();
    const ShaderProgram& mask = renderer.programs().useProgram(Program::Mask);
    mask.setNamed("aspect", aspect);
    mask.setNamed("layoutScale", Chapter::layoutScale(aspect));
    drawScreenQuad();
    builtAspect = renderer.view().aspect();
    scene.bindForDrawing();
}

void MenuMask::draw(Render& renderer, const Area& drawn)
{
    const FBO& scene = renderer.targets().sceneFbo();
    if (maskFbo.texture == 0 || maskFbo.width != scene.width || maskFbo.height != scene.height
        || builtAspect != renderer.view().aspect())
        build(renderer);
    // What was drawn so far (the spiral) goes to the renderer on its own, so that the mask and
    // the copies laid after it keep the fast path in every tile (docs/rendering.md, "The fast
    // path").
    glFlush();

    const TextureArea reached = widenedByLineReach(drawn, scene.width, scene.height);
    std::vector<TextureArea> bands;
    for (const Area& whole : erasingBands(renderer.view().aspect()))
        bands.push_back({std::max(whole[0], reached[0]), std::max(whole[1], reached[1]), std::min(whole[2], reached[2]),
                         std::min(whole[3], reached[3])});
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    drawTexturePatches(renderer, maskFbo.texture, bands);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

} // namespace verda
