#pragma once

#include <array>

namespace verda {

// RGBA, each 0 .. 1.
using Color = std::array<float, 4>;

} // namespace verda
