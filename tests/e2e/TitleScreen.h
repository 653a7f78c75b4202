#pragma once

#include "X11Session.h"

namespace verda::e2e {

// Where the title screen's Start button sits, in view units (y up, x scaled by the aspect).
constexpr float StartButtonX = 1.05f;
constexpr float StartButtonY = -0.77f;

// Moves the pointer to a view point of the full-screen game and clicks there with the left
// button; false when xdotool failed.
bool clickAtView(const X11Session& x11, float viewX, float viewY);

// Clicks Start on the title screen: the first unfinished level, level 0 with fresh progress.
inline bool pressStart(const X11Session& x11) { return clickAtView(x11, StartButtonX, StartButtonY); }

} // namespace verda::e2e
