#pragma once

#include <X11/Xlib.h>

namespace verda {

// Asks for XInput2 touch events on the window when the server speaks XInput 2.2 or later and a
// direct-touch device (a touch screen) is attached. Returns the XInput extension's opcode, by
// which its events are told apart, or -1 when touch events were not selected.
int selectDirectTouch(Display* display, Window window);

} // namespace verda
