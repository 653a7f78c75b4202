#include "render/MenuMask.h"

#include "render/Render.h"
#include "render/TexturePatches.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

namespace verda {

namespace {

// Where mask_frag.glsl erases nothing, in its coordinates (x from -aspect to aspect, y from
// -1 to 1): inside the edges' fade (aspect - 0.35 across, 0.75 up and down), below the title
// (0.5) and left of the buttons (0.78).
constexpr float EdgeFadeWidth = 0.35f;
constexpr float EdgeFadeStartY = 0.75f;
constexpr float TitleFadeStartY = 0.5f;
constexpr float ButtonsFadeStartX = 0.78f;

} // namespace

std::array<MenuMask::Area, 4> MenuMask::erasingBands(float aspect)
{
    const float inner = aspect - EdgeFadeWidth;
    const float freeRightX = std::min(ButtonsFadeStartX, inner);
    if (freeRightX <= -inner)
        return {{{0.0f, 0.0f, 1.0f, 1.0f}, {}, {}, {}}};
    const float left = 0.5f - inner / (2.0f * aspect);
    const float right = 0.5f + freeRightX / (2.0f * aspect);
    const float bottom = 0.5f - EdgeFadeStartY * 0.5f;
    const float top = 0.5f + TitleFadeStartY * 0.5f;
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
    renderer.programs().useProgram(Program::Mask).setNamed("aspect", renderer.view().aspect());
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
