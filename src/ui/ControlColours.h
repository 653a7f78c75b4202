#pragma once

#include "core/Color.h"

namespace verda::controlColours {

// The dark red of a menu control at rest, and the orange it is lit in under the pointer.
inline constexpr Color DarkRed{0.3f, 0.05f, 0.05f, 1.0f};
inline constexpr Color Lit{0.75f, 0.5f, 0.1f, 1.0f};
// The menus' titles (the game's name, a screen's heading), and the names and credits under them.
inline constexpr Color Title{1.0f, 0.25f, 0.0f, 1.0f};
inline constexpr Color Caption{0.9f, 0.25f, 0.1f, 1.0f};

} // namespace verda::controlColours
