#pragma once

#include <array>
#include <vector>

namespace verda {

class Render;

// A rectangle of the bound target and of a texture of its size alike, in texture coordinates
// (left, bottom, right, top).
using TextureArea = std::array<float, 4>;

// The area widened by what lines drawn inside it reach past their geometry (a pixel on either
// side of a one-pixel line) on a target of width x height, kept within the target.
TextureArea widenedByLineReach(const TextureArea& area, int width, int height);

// Copies the parts of a texture under the given areas onto the same parts of the bound target,
// with the blending the caller set, in one draw of plain copies (the cheapest draw software
// rendering has) that touches only those parts. Empty areas are skipped.
void drawTexturePatches(Render& renderer, unsigned int texture, const std::vector<TextureArea>& areas);

} // namespace verda
