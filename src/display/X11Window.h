#pragma once

#include "display/PrimaryMonitor.h"

#include <X11/Xlib.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace verda {

// The game's one X11 window: borderless and full-screen on the primary monitor, or a framed
// window the player can move and resize, with the game's name, class and icon, closed through
// the window manager's WM_DELETE_WINDOW.
class X11Window {
public:
    X11Window() = default;
    ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    // Connects to the X server and opens and maps the window; false when either fails.
    bool create(const std::string& name);
    // The monitors the window is placed by, instead of XRandR's (a test's); before create.
    void useMonitors(std::unique_ptr<MonitorQuery> query);
    // Closes the window and the connection; safe to call twice.
    void destroy();

    // Xlib ends the process with exit code 1 when a connection breaks; from now on it runs
    // lastWords and ends it with exit code 0 instead.
    static void onConnectionLost(std::function<void()> lastWords);

    Display* display() const { return connection; }
    Window window() const { return handle; }
    void size(int& width, int& height) const;

    // Full screen on the primary monitor, or a window of two thirds of it in each direction,
    // centred on it. Before create it decides how the window opens; afterwards the window
    // switches at once.
    void setFullScreen(bool fullScreen);
    bool fullScreen() const { return wholeScreen; }
    // Brings the window to the front, shown if it was minimised, with the keyboard focus.
    void raise();

private:
    ScreenRect primaryMonitor() const;
    void cutConnectionWhenTerminationStalls();
    void stopCuttingTheConnection();
    void setProperties(const std::string& name);
    void waitUntilMapped();
    // Where the window lies in the mode, and the window manager's hints that go with it: no
    // frame and a fixed size on the whole monitor, or a frame and any size from a small one.
    ScreenRect placeInMode() const;
    void setModeHints();
    // Whether a window manager runs (it then places, frames and stacks the window).
    bool windowManagerRuns() const;
    // A request to the window manager about the window, as EWMH sends them to the root.
    void sendToWindowManager(const char* message, const std::array<long, 4>& values);

    Display* connection = nullptr;
    Window handle = 0;
    Cursor arrow = 0;
    bool wholeScreen = true;
    std::unique_ptr<MonitorQuery> monitors;
    int socketCopy = -1; // the connection's socket, to cut should a termination stall
};

} // namespace verda
