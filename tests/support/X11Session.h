#pragma once

#include <string>
#include <vector>

struct _XDisplay;

namespace verda::test {

// An X window id (Xlib is kept out of the tests' headers: its macros clash with GoogleTest).
using WindowId = unsigned long;

// A connection to the test display, to find the game's windows and close them the way a
// window manager's close button does.
class X11Session {
public:
    X11Session();
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool connected() const { return display != nullptr; }
    // Every window on the display with this title.
    std::vector<WindowId> windowsNamed(const std::string& title);
    // Waits up to the given time until that many windows have the title; true when they do.
    bool waitForWindows(const std::string& title, std::size_t count, int milliseconds);
    // Sends WM_DELETE_WINDOW to every window with the title; returns how many got it.
    int close(const std::string& title);
    // Opens a small window of the session's own in the top left corner and gives it the
    // keyboard focus, as a click on another program's window does; it closes with the session.
    void focusAWindowOfItsOwn();
    // Where a window lies on the screen and its size, in pixels; false when it cannot be read.
    bool windowRect(WindowId window, int& x, int& y, int& width, int& height);
    // The window of the process (by its _NET_WM_PID) among those with the title; 0 for none.
    WindowId windowOfProcess(const std::string& title, long pid);
    // Gives the keyboard focus to a window, and the window that has it.
    void focus(WindowId window);
    WindowId focused();
    // Whether the window lies above every other window of the root.
    bool onTop(WindowId window);
    // The size of the default screen in pixels.
    int screenWidth() const;
    int screenHeight() const;

private:
    // Waits up to 2 s for the window to be mapped and shown.
    void waitUntilViewable(WindowId window);

    _XDisplay* display = nullptr;
    WindowId ownWindow = 0;
};

} // namespace verda::test
