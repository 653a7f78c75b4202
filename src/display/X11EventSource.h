#pragma once

#include "display/TouchTracker.h"
#include "display/WindowEvent.h"

#include <X11/Xlib.h>

#include <deque>

namespace verda {

// Turns the X events of the game window into window events: keys as Windows virtual-key codes
// and typed characters, buttons, pointer motion with its button state, touches, a new size and
// the close.
class X11EventSource {
public:
    // Selects touch events on the window when a touch screen is attached.
    X11EventSource(Display* display, Window window);

    // Takes the next waiting event; false when the X queue holds none.
    bool next(WindowEvent& event);

private:
    void translate(XEvent& event);
    void translateKey(XKeyEvent& key, bool press);
    void translateTouch(XGenericEventCookie& cookie);
    // A new size of the window; moves and restacks say nothing.
    void translateConfigure(const XConfigureEvent& configure);
    void push(WindowEvent event) { pending.push_back(std::move(event)); }

    Display* display;
    Window window;
    Atom protocols;
    Atom deleteWindow;
    int xinputOpcode;
    TouchTracker touches;
    int width = 0;
    int height = 0;
    // One X event can make several window events (a key press and its characters).
    std::deque<WindowEvent> pending;
};

} // namespace verda
