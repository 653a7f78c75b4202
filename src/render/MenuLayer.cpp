/*
 * Caches menu drawing in a texture. When stale() reports a change, the menu draws between
 * startDrawing and finishDrawing, and lay then blends the stored result over the scene.
 */
#include "render/MenuLayer.h"

#include "render/BlendOver.h"
#include "render/Render.h"

#include <GLES2/gl2.h>

namespace verda {

bool MenuLayer::fitsScene(const Render& renderer) const
{
    const FBO& scene = renderer.targets().sceneFbo();
    return layerFbo.texture != 0 && layerFbo.width == scene.width && layerFbo.height == scene.height;
}

bool MenuLayer::stale(const Render& renderer, std::uint32_t look) const
{
    return !fitsScene(renderer) || drawnAspect != renderer.view().aspect() || drawnLook != look;
}

void MenuLayer::startDrawing(Render& renderer, std::uint32_t look)
{
    if (!fitsScene(renderer)) {
        const FBO& scene = renderer.targets().sceneFbo();
        layerFbo.create(scene.width, scene.height);
    }
    layerFbo.bindForDrawing();
    // Transparent black: where the menu draws nothing, lay's blend gives 0 + scene * (1 - 0),
    // leaving the scene unchanged.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    blendOver();
    drawnLook = look;
    drawnAspect = renderer.view().aspect();
}

void MenuLayer::finishDrawing(Render& renderer)
{
    renderer.targets().sceneFbo().bindForDrawing();
}

void MenuLayer::lay(Render& renderer, const std::vector<TextureArea>& areas) const
{
    std::vector<TextureArea> widened;
    for (const TextureArea& area : areas)
        widened.push_back(widenedByLineReach(area, layerFbo.width, layerFbo.height));
    glEnable(GL_BLEND);
    // Colours in the layer are already multiplied by alpha: half-covered white is stored as 0.5,
    // and a source factor of alpha would darken it again to 0.25.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawTexturePatches(renderer, layerFbo.texture, widened);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

} // namespace verda
