#pragma once

#include "display/TouchTracker.h"
#include "display/WindowEvent.h"
#include "display/WindowSight.h"

#include <X11/Xlib.h>

#include <deque>

namespace verda {

// Turns the X events of the game window into window events: keys as Windows virtual-key codes
// and typed characters, buttons, pointer motion with its button state, touches, a new size,
// the close, and the window losing the keyboard, going out of sight and coming back.
class X11EventSource {
public:
    // The events the window must select for its focus and sight to be followed.
    static constexpr long SightEventMask = FocusChangeMask | VisibilityChangeMask | ExposureMask;

    // Selects touch events on the window when a touch screen is attached. The window is
    // mapped and in sight.
    X11EventSource(Display* display, Window window);

    // Takes the next waiting event; false when the X queue holds none.
    bool next(WindowEvent& event);
    // Sleeps until an X event is waiting or the other descriptor (when not -1) is readable, for
    // at most timeoutMilliseconds.
    void waitForEvent(int alsoWakeFor, int timeoutMilliseconds);

private:
    void translate(XEvent& event);
    void translateKey(XKeyEvent& key, bool press);
    void translateTouch(XGenericEventCookie& cookie);
    void translateFocusOut(const XFocusChangeEvent& focus);
    // Reports Hidden or Shown when a notice changed the window's sight.
    void pushSight(WindowSight::Change change);
    // A new size of the window; moves and restacks say nothing.
    void translateConfigure(const XConfigureEvent& configure);
    void push(WindowEvent event) { pending.push_back(std::move(event)); }

    Display* display;
    Window window;
    Atom protocols;
    Atom deleteWindow;
    int xinputOpcode;
    TouchTracker touches;
    WindowSight sight;
    int width = 0;
    int height = 0;
    // One X event can make several window events (a key press and its characters).
    std::deque<WindowEvent> pending;
};

} // namespace verda
