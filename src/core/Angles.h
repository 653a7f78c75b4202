#pragma once

namespace verda {

// Half and whole turns in radians, as floats (the world and the renderer turn in floats).
inline constexpr float Pi = 3.14159265358979f;
inline constexpr float TwoPi = 2.0f * Pi;

} // namespace verda
