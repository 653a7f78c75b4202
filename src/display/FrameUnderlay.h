#pragma once

#include <cstddef>
#include <cstdint>

namespace verda {

// Lays an opaque picture under a frame of premultiplied pixels, as blending (one minus
// destination alpha, one) lays it under on a GPU: each channel becomes
// frame + underlay * (255 - frame alpha) / 255, rounded, and the frame turns opaque. Pixels
// are 32-bit words with alpha in the fourth byte (either of GL's channel orders); `frame` and
// `underlay` hold `pixels` of them each, in the same order.
void layUnder(std::uint8_t* frame, const std::uint8_t* underlay, std::size_t pixels);

} // namespace verda
