#pragma once

#include <cstdint>
#include <vector>

namespace verda {

// The 64 x 64 RGBA glow texture the planet, black hole and bubble shaders sample:
// R and G hold a signed offset away from the centre (0.5 = none), bent towards the rim;
// B rises from 0 at the centre to 255 at radius 32 and beyond; A is a spiral that fades
// out at the centre and outside the disc. Pixel (x, y) is at byte 4 * (64 * y + x).
constexpr int GlowTextureSize = 64;
std::vector<std::uint8_t> makeGlowPixels();

} // namespace verda
