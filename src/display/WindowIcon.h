#pragma once

#include <X11/Xlib.h>

namespace verda {

// Gives the window the game's icon (_NET_WM_ICON, every size) for task bars and switchers.
void setWindowIcon(Display* display, Window window);

} // namespace verda
