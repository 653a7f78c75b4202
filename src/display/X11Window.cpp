#include "display/X11Window.h"

#include "display/X11EventSource.h"

#include "display/WindowIcon.h"
#include "platform/Clock.h"
#include "platform/TerminationSignals.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/cursorfont.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>

namespace verda {

namespace {

// Protocol errors (a property a window manager does not know, an extension request a server
// refuses) must not end the game, as Xlib's default handler would; the request just fails.
int ignoreProtocolError(Display*, XErrorEvent*)
{
    return 0;
}

// What the game still does when its X connection breaks; Xlib's handler takes no context.
std::function<void()> connectionLostWords;

// Xlib calls this once a connection is broken and ends the process if it returns. The other
// threads and the dead connection are left as they are: only the last words run, then the
// process ends at once.
int connectionLost(Display*)
{
    if (connectionLostWords)
        connectionLostWords();
    std::_Exit(0);
}

void setAtomProperty(Display* display, Window window, const char* property, const char* value)
{
    const Atom atom = XInternAtom(display, value, False);
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&atom), 1);
}

} // namespace

X11Window::~X11Window()
{
    destroy();
}

bool X11Window::create(const std::string& name)
{
    // Keyboard text arrives in the user's encoding (UTF-8 on any current system).
    std::setlocale(LC_CTYPE, "");
    connection = XOpenDisplay(nullptr);
    if (!connection)
        return false;
    XSetErrorHandler(ignoreProtocolError);
    XSetIOErrorHandler(connectionLost);
    cutConnectionWhenTerminationStalls();

    const ScreenRect rect = placeInMode();
    const int screen = DefaultScreen(connection);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(connection, screen);
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask
                            | PointerMotionMask | StructureNotifyMask | X11EventSource::SightEventMask;
    handle = XCreateWindow(connection, RootWindow(connection, screen), rect.x, rect.y,
                           static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height),
                           0, CopyFromParent, InputOutput, CopyFromParent,
                           CWBackPixel | CWEventMask, &attributes);
    if (!handle) {
        destroy();
        return false;
    }
    setProperties(name);
    arrow = XCreateFontCursor(connection, XC_left_ptr);
    XDefineCursor(connection, handle, arrow);
    // A held key repeats as presses alone, without a release before each.
    XkbSetDetectableAutoRepeat(connection, True, nullptr);

    XMapRaised(connection, handle);
    waitUntilMapped();
    return true;
}

void X11Window::useMonitors(std::unique_ptr<MonitorQuery> query)
{
    monitors = std::move(query);
}

// The primary monitor's rectangle, which the window fills or is centred on.
ScreenRect X11Window::primaryMonitor() const
{
    const int screen = DefaultScreen(connection);
    const ScreenRect screenRect{0, 0, DisplayWidth(connection, screen), DisplayHeight(connection, screen)};
    if (monitors)
        return primaryMonitorRect(screenRect, *monitors);
    return primaryMonitorRect(screenRect, *randrMonitors(connection));
}

void X11Window::onConnectionLost(std::function<void()> lastWords)
{
    connectionLostWords = std::move(lastWords);
}

void X11Window::setProperties(const std::string& name)
{
    XStoreName(connection, handle, name.c_str());
    XChangeProperty(connection, handle, XInternAtom(connection, "_NET_WM_NAME", False),
                    XInternAtom(connection, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(name.data()),
                    static_cast<int>(name.size()));

    std::string instanceName = name;
    std::string className = name;
    XClassHint classHint{instanceName.data(), className.data()};
    XSetClassHint(connection, handle, &classHint);
    // The process the window belongs to, as window managers and tools look it up.
    const long pid = static_cast<long>(getpid());
    XChangeProperty(connection, handle, XInternAtom(connection, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);

    Atom deleteWindow = XInternAtom(connection, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(connection, handle, &deleteWindow, 1);

    setModeHints();
    if (wholeScreen)
        setAtomProperty(connection, handle, "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN");
    setAtomProperty(connection, handle, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL");
    const long bypassCompositor = 1;
    XChangeProperty(connection, handle,
                    XInternAtom(connection, "_NET_WM_BYPASS_COMPOSITOR", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&bypassCompositor),
                    1);
    setWindowIcon(connection, handle);
}

// Frames presented before the window is on screen are lost, and the first ones are the loading
// animation; a window manager that never maps the window only costs this short wait.
void X11Window::waitUntilMapped()
{
    const uint32_t start = millisecondsSinceStart();
    XEvent event;
    while (millisecondsSinceStart() - start < 1000u) {
        if (XCheckTypedWindowEvent(connection, handle, MapNotify, &event))
            return;
        sleepMilliseconds(2);
    }
}

ScreenRect X11Window::placeInMode() const
{
    const ScreenRect monitor = primaryMonitor();
    if (wholeScreen)
        return monitor;
    const int width = std::max(monitor.width * 2 / 3, 1);
    const int height = std::max(monitor.height * 2 / 3, 1);
    return {monitor.x + (monitor.width - width) / 2, monitor.y + (monitor.height - height) / 2, width, height};
}

void X11Window::setModeHints()
{
    // A framed window keeps at least this size, so that the menus stay usable.
    constexpr int SmallestWidth = 480;
    constexpr int SmallestHeight = 270;
    const ScreenRect place = placeInMode();
    XSizeHints sizeHints{};
    sizeHints.flags = USPosition | USSize | PMinSize;
    sizeHints.x = place.x;
    sizeHints.y = place.y;
    sizeHints.width = place.width;
    sizeHints.height = place.height;
    sizeHints.min_width = wholeScreen ? place.width : std::min(SmallestWidth, place.width);
    sizeHints.min_height = wholeScreen ? place.height : std::min(SmallestHeight, place.height);
    if (wholeScreen) {
        sizeHints.flags |= PMaxSize;
        sizeHints.max_width = place.width;
        sizeHints.max_height = place.height;
    }
    XSetWMNormalHints(connection, handle, &sizeHints);

    // Full screen without a title bar or frame (flags: decorations given; decorations: none),
    // a window with the window manager's own.
    const long motifHints[5] = {2, 0, wholeScreen ? 0 : 1, 0, 0};
    const Atom motif = XInternAtom(connection, "_MOTIF_WM_HINTS", False);
    XChangeProperty(connection, handle, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motifHints), 5);
}

bool X11Window::windowManagerRuns() const
{
    const Atom check = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(connection, DefaultRootWindow(connection), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &left, &data) == Success
                       && type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return found;
}

void X11Window::sendToWindowManager(const char* message, const std::array<long, 4>& values)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = handle;
    event.xclient.message_type = XInternAtom(connection, message, False);
    event.xclient.format = 32;
    for (std::size_t i = 0; i < values.size(); ++i)
        event.xclient.data.l[i] = values[i];
    XSendEvent(connection, DefaultRootWindow(connection), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

void X11Window::setFullScreen(bool fullScreen)
{
    if (fullScreen == wholeScreen)
        return;
    wholeScreen = fullScreen;
    if (!handle)
        return;
    setModeHints();
    const ScreenRect place = placeInMode();
    if (windowManagerRuns()) {
        // _NET_WM_STATE: remove (0) or add (1) the state, asked by an application (source 1).
        const long fullScreenState = static_cast<long>(XInternAtom(connection, "_NET_WM_STATE_FULLSCREEN", False));
        sendToWindowManager("_NET_WM_STATE", {fullScreen ? 1 : 0, fullScreenState, 0, 1});
        if (!fullScreen)
            XMoveResizeWindow(connection, handle, place.x, place.y, static_cast<unsigned>(place.width),
                              static_cast<unsigned>(place.height));
    } else {
        // No window manager does it: the window takes its place itself.
        if (fullScreen)
            setAtomProperty(connection, handle, "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN");
        else
            XDeleteProperty(connection, handle, XInternAtom(connection, "_NET_WM_STATE", False));
        XMoveResizeWindow(connection, handle, place.x, place.y, static_cast<unsigned>(place.width),
                          static_cast<unsigned>(place.height));
    }
    XFlush(connection);
}

void X11Window::raise()
{
    if (!handle)
        return;
    XMapRaised(connection, handle);
    if (windowManagerRuns()) {
        // The window manager activates it: shown, raised, focused, on the current desktop. Asked
        // by an application (source 1), with no time and no window of the game's active.
        sendToWindowManager("_NET_ACTIVE_WINDOW", {1, CurrentTime, 0, 0});
    } else {
        XRaiseWindow(connection, handle);
        XSetInputFocus(connection, handle, RevertToParent, CurrentTime);
    }
    XFlush(connection);
}

void X11Window::size(int& width, int& height) const
{
    XWindowAttributes attributes{};
    if (connection && handle && XGetWindowAttributes(connection, handle, &attributes)) {
        width = attributes.width;
        height = attributes.height;
    } else {
        width = height = 0;
    }
}

void X11Window::destroy()
{
    if (!connection)
        return;
    if (arrow) {
        XFreeCursor(connection, arrow);
        arrow = 0;
    }
    if (handle) {
        XDestroyWindow(connection, handle);
        handle = 0;
    }
    XCloseDisplay(connection);
    connection = nullptr;
    stopCuttingTheConnection();
}

// SIGTERM must not wait on the display: when the X server does not answer (it is stopped) the
// game's main thread waits in a request to it and never sees the request to end. A copy of the
// connection's socket is then shut down, which ends that wait as a lost connection does, and
// connectionLost saves and ends the game. The copy stays open until the connection is closed
// (and a little after), so that its number never names another file meanwhile.
void X11Window::cutConnectionWhenTerminationStalls()
{
    socketCopy = fcntl(ConnectionNumber(connection), F_DUPFD_CLOEXEC, 0);
    cutOnStalledTermination(socketCopy);
}

void X11Window::stopCuttingTheConnection()
{
    if (socketCopy < 0)
        return;
    cutOnStalledTermination(-1);
    close(socketCopy);
    socketCopy = -1;
}

} // namespace verda
