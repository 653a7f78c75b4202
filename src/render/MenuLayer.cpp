#include "render/MenuLayer.h"

#include "render/BlendOver.h"
#include "render/Render.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace verda {

bool MenuLayer::stale(const Render& renderer, std::uint32_t look) const
{
    return layerFbo.texture == 0 || layerFbo.width != renderer.sceneFbo.width
           || layerFbo.height != renderer.sceneFbo.height || drawnAspect != renderer.aspect || drawnLook != look;
}

void MenuLayer::startDrawing(Render& renderer, std::uint32_t look)
{
    if (layerFbo.width != renderer.sceneFbo.width || layerFbo.height != renderer.sceneFbo.height
        || layerFbo.texture == 0)
        layerFbo.create(renderer.sceneFbo.width, renderer.sceneFbo.height);
    layerFbo.bindForDrawing();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    blendOver();
    drawnLook = look;
    drawnAspect = renderer.aspect;
}

void MenuLayer::finishDrawing(Render& renderer)
{
    renderer.sceneFbo.bindForDrawing();
}

void MenuLayer::lay(Render& renderer, const std::vector<TextureArea>& areas) const
{
    const float marginX = 2.0f / static_cast<float>(layerFbo.width);
    const float marginY = 2.0f / static_cast<float>(layerFbo.height);
    std::vector<TextureArea> widened;
    for (const TextureArea& area : areas)
        widened.push_back({std::max(area[0] - marginX, 0.0f), std::max(area[1] - marginY, 0.0f),
                           std::min(area[2] + marginX, 1.0f), std::min(area[3] + marginY, 1.0f)});
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawTexturePatches(renderer, layerFbo.texture, widened);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

} // namespace verda
