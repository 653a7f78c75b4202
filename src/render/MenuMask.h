#pragma once

#include "render/FBO.h"

#include <array>

namespace verda {

class Render;

// The main menu's mask (assets/shaders/mask_frag.glsl): what it erases depends only on the
// scene target's size and the aspect, so it is drawn once per size into a texture (black, the
// erase in alpha) and laid over the scene every frame as a plain copy blended (zero, one minus
// source alpha), which software rendering runs on its fast path (docs/rendering.md, "The fast
// path"): the same scene * (1 - erase), alpha included, as the shader's pass gave, only over
// the bands of the screen where the mask erases anything.
class MenuMask {
public:
    // A part of the scene in texture coordinates (left, bottom, right, top).
    using Area = std::array<float, 4>;

    // Erases the bound scene target towards the screen's edges and under the title and
    // buttons; builds the texture first when the scene's size or the aspect changed. Only
    // `drawn`, the part of the scene where anything was drawn yet, is gone over: elsewhere
    // there is nothing to erase.
    void draw(Render& renderer, const Area& drawn);

    // The texture of the erase values (alpha) at the scene target's size.
    const FBO& texture() const { return maskFbo; }

    // The bands of the screen, in texture coordinates (left, bottom, right, top), outside of
    // which the mask erases nothing at this aspect.
    static std::array<Area, 4> erasingBands(float aspect);

private:
    void build(Render& renderer);

    FBO maskFbo;
    float builtAspect = 0.0f;
};

} // namespace verda
