#pragma once

#include "X11Session.h"

#include "core/Vec2.h"
#include "ui/MainMenuLayout.h"

namespace verda::test {

struct WindowPixel {
    int x, y;
};

// Where a point of the menus' 16:9 layout is drawn by the full-screen game on a screen of this
// size (scaled down to fit a narrower one), in window pixels from the top left.
WindowPixel windowPixel(Vec2 view, int width, int height);

// The pointer to a view point of the full-screen game, and with clickAtView a click there with
// the left button; false when xdotool failed.
bool pointAtView(const X11Session& x11, Vec2 view);
bool clickAtView(const X11Session& x11, Vec2 view);

// Clicks Start on the title screen: the first unfinished level, level 0 with fresh progress.
inline bool pressStart(const X11Session& x11)
{
    return clickAtView(x11, MainMenuLayout::Start.centre);
}

} // namespace verda::test
