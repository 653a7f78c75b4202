#pragma once

#include "core/Vec2.h"

namespace verda {

// Where a round control of the title screen sits, in view units: y up, the window's height
// spanning -1 .. 1, x scaled by its aspect ratio.
struct MenuControlPlace {
    Vec2 centre;
    float radius;
};

// The title screen's buttons, down the right-hand side from Options to Start, in the 16:9
// layout (Chapter::layoutScale). The menu places its controls here; the end-to-end tests find
// them here.
namespace MainMenuLayout {
inline constexpr MenuControlPlace Options{{1.2f, 0.5f}, 0.14f};
inline constexpr MenuControlPlace Start{{1.05f, -0.77f}, 0.175f};
inline constexpr MenuControlPlace Exit{{1.15f, -0.41f}, 0.15f};
inline constexpr MenuControlPlace About{{1.2f, -0.087f}, 0.125f};
inline constexpr MenuControlPlace Sound{{1.21f, 0.2f}, 0.11f};
} // namespace MainMenuLayout

} // namespace verda
