#pragma once

#include "display/PrimaryMonitor.h"

#include <X11/Xlib.h>

#include <functional>
#include <memory>
#include <string>

namespace verda {

// The game's one X11 window: borderless and full-screen on the primary monitor, with the
// game's name, class and icon, closed through the window manager's WM_DELETE_WINDOW.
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

private:
    ScreenRect placement() const;
    void cutConnectionWhenTerminationStalls();
    void stopCuttingTheConnection();
    void setProperties(const std::string& name);
    void waitUntilMapped();

    Display* connection = nullptr;
    Window handle = 0;
    Cursor arrow = 0;
    std::unique_ptr<MonitorQuery> monitors;
    int socketCopy = -1; // the connection's socket, to cut should a termination stall
};

} // namespace verda
