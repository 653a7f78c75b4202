#pragma once

#include <X11/Xlib.h>

namespace verda {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The rectangle of the primary monitor on the default screen, from XRandR; the whole screen
// when there is no primary output (or no XRandR).
ScreenRect primaryMonitorRect(Display* display);

} // namespace verda
