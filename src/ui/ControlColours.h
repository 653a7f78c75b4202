#pragma once

#include "core/Color.h"

namespace verda::controlColours {

// The dark red of a menu control at rest, and the orange it is lit in under the pointer.
inline constexpr Color DarkRed{0.3f, 0.05f, 0.05f, 1.0f};
inline constexpr Color Lit{0.75f, 0.5f, 0.1f, 1.0f};

} // namespace verda::controlColours
