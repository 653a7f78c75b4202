/*
 * Finds windows by title in the X server's window tree and moves focus, closes or inspects them
 * over one connection. The methods use the connection without testing it, so connected() has to be
 * true before they are called. Waits go through the polling helper and look at the server afresh
 * each time. Requests that change focus end in XSync, so the server has handled them when the
 * method returns.
 */
#include "X11Session.h"

#include <X11/Xlib.h>

#include "Waiting.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>

namespace verda::test {

namespace {

// Tests the window itself, then goes down through its children, so titles at any depth are found.
// Only an exact match counts. The name and the child list belong to Xlib's allocator and are
// released with XFree.
void collect(Display* display, Window window, const std::string& title, std::vector<WindowId>& found)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        if (title == name)
            found.push_back(window);
        XFree(name);
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i)
            collect(display, children[i], title, found);
        if (children)
            XFree(children);
    }
}

// A window of a process that just ended may vanish between listing and asking about it.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

X11Session::X11Session() : display(XOpenDisplay(nullptr))
{
    // The handler applies to the whole process, not just this connection; Xlib's default one would
    // end the program at the first error.
    XSetErrorHandler(ignoreErrors);
}

X11Session::~X11Session()
{
    if (display)
        XCloseDisplay(display);
}

std::vector<WindowId> X11Session::windowsNamed(const std::string& title)
{
    std::vector<WindowId> found;
    collect(display, DefaultRootWindow(display), title, found);
    return found;
}

bool X11Session::waitForWindows(const std::string& title, std::size_t count, int milliseconds)
{
    // The count must match exactly: 0 waits until the last such window is gone, and one window too
    // many keeps it waiting.
    return waitUntil([&] { return windowsNamed(title).size() == count; }, milliseconds, 50);
}

void X11Session::focusAWindowOfItsOwn()
{
    // Created once and reused by later calls, which only take the focus back.
    if (!ownWindow) {
        ownWindow = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
        XMapRaised(display, ownWindow);
        XSync(display, False);
        waitUntilViewable(ownWindow);
    }
    XSetInputFocus(display, ownWindow, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
}

bool X11Session::windowRect(WindowId window, int& x, int& y, int& width, int& height)
{
    XWindowAttributes attributes{};
    Window child = 0;
    // The attributes give a position relative to the parent, so the window's own corner (0, 0) is
    // translated to root coordinates instead.
    if (!XGetWindowAttributes(display, window, &attributes)
        || !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

int X11Session::screenWidth() const
{
    return DisplayWidth(display, DefaultScreen(display));
}

int X11Session::screenHeight() const
{
    return DisplayHeight(display, DefaultScreen(display));
}

int X11Session::close(const std::string& title)
{
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    int sent = 0;
    for (Window window : windowsNamed(title)) {
        XEvent event;
        std::memset(&event, 0, sizeof(event));
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        // Only asks the window to close; whether and when it does is up to its program.
        XSendEvent(display, window, False, NoEventMask, &event);
        ++sent;
    }
    // XSendEvent merely queues the request, so without a flush it could stay in the client's
    // buffer.
    XFlush(display);
    return sent;
}

WindowId X11Session::windowOfProcess(const std::string& title, long pid)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    for (Window window : windowsNamed(title)) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        const bool read = XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                             &count, &left, &data) == Success
                          && count == 1 && data;
        // Xlib hands out format 32 items as longs, even where a long has 64 bits. A window without
        // the property leaves count at 0 and is passed over.
        const long owner = read ? *reinterpret_cast<long*>(data) : 0;
        if (data)
            XFree(data);
        if (read && owner == pid)
            return window;
    }
    return 0;
}

// Focus goes only to a window that shows: a game's window has its title a moment before it is
// mapped.
void X11Session::waitUntilViewable(WindowId window)
{
    waitUntil(
        [this, window] {
            XWindowAttributes attributes{};
            return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
        },
        2000, 10);
}

void X11Session::focus(WindowId window)
{
    // The result is not looked at: after the 2 s the focus is requested anyway, and an X error
    // from that is swallowed by the handler.
    waitUntilViewable(window);
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
}

WindowId X11Session::focused()
{
    Window window = 0;
    int revert = 0;
    XGetInputFocus(display, &window, &revert);
    return window;
}

bool X11Session::onTop(WindowId window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) || !children)
        return false;
    // Children come bottom first.
    const bool top = count > 0 && children[count - 1] == window;
    XFree(children);
    return top;
}

} // namespace verda::test
