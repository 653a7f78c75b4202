#include "TestWindow.h"

#include "display/EglContext.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace verda::test {

struct TestWindow::Parts {
    Display* display = nullptr;
    Window window = 0;
    EglContext context;
    bool contextMade = false;
};

TestWindow::TestWindow(int width, int height) : parts(std::make_unique<Parts>())
{
    parts->display = XOpenDisplay(nullptr);
    if (!parts->display)
        return;
    Display* display = parts->display;
    const int screen = DefaultScreen(display);
    parts->window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                        static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                        BlackPixel(display, screen), BlackPixel(display, screen));
    XSelectInput(display, parts->window, StructureNotifyMask);
    XMapWindow(display, parts->window);
    XEvent event{};
    do
        XNextEvent(display, &event);
    while (event.type != MapNotify);
    parts->contextMade = parts->context.init(display, parts->window, [](const char*) {});
}

TestWindow::~TestWindow()
{
    parts->context.release();
    if (parts->display) {
        if (parts->window)
            XDestroyWindow(parts->display, parts->window);
        XCloseDisplay(parts->display);
    }
}

bool TestWindow::ok() const
{
    return parts->display && parts->contextMade;
}

bool TestWindow::presentsThroughSharedMemory() const
{
    return parts->context.presentsThroughSharedMemory();
}

bool TestWindow::present(const PresentedFrame& frame)
{
    // The test display is shared with tests that run the game full screen beside this one: the
    // window comes to the top first, or a game's window over it would leave it nothing to show
    // (a covered part of a window holds no picture on a server without backing store).
    XRaiseWindow(parts->display, parts->window);
    const bool presented = parts->context.swapBuffers(frame);
    XSync(parts->display, False);
    return presented;
}

bool TestWindow::serverOffersSharedMemory() const
{
    return XShmQueryExtension(parts->display) != 0;
}

std::uint32_t TestWindow::pixel(int x, int y) const
{
    XImage* image = XGetImage(parts->display, parts->window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0xffffffffu;
    const auto value = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xffffffu;
    XDestroyImage(image);
    return value;
}

} // namespace verda::test
