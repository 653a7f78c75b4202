#pragma once

#include "render/FBO.h"
#include "render/TexturePatches.h"

#include <cstdint>
#include <vector>

namespace verda {

class Render;

// The parts of a menu that stay as they are from frame to frame until the pointer moves over
// them or a button is clicked (the title screen's name and buttons: their rings' hundreds of
// thin triangles and large glyphs, which software rendering would set up and shade every
// frame). They are drawn into a texture of the scene's size when what they show changes, and
// laid over the scene every frame as one plain copy laid over (one, one minus source alpha),
// only over the areas they cover. Their draws blend as premultiplied "over" (blendOver), which
// is associative, so laying the texture over the scene gives the scene they would have left
// drawn straight into it.
class MenuLayer {
public:
    // Whether the layer must be drawn again before it is laid: what it shows (a value the menu
    // makes of everything that changes its look), the scene's size or the aspect changed, or
    // it holds nothing yet.
    bool stale(const Render& renderer, std::uint32_t look) const;
    // Makes the layer's texture, cleared, the drawing target for the menu's draws, with
    // blendOver on; the scene target is bound again by finishDrawing.
    void startDrawing(Render& renderer, std::uint32_t look);
    void finishDrawing(Render& renderer);
    // Lays the layer over the bound scene target within the given areas (texture coordinates
    // of the scene), each widened by the pixel that lines reach past their geometry; leaves
    // additive blending on.
    void lay(Render& renderer, const std::vector<TextureArea>& areas) const;

    const FBO& texture() const { return layerFbo; }

private:
    // The texture exists at the scene target's size.
    bool fitsScene(const Render& renderer) const;

    FBO layerFbo;
    std::uint32_t drawnLook = 0;
    float drawnAspect = 0.0f;
};

} // namespace verda
