#include "display/PrimaryMonitor.h"

#include <X11/extensions/Xrandr.h>

namespace verda {

namespace {

// The primary output's rectangle, when it has one lit up.
bool primaryOutputRect(Display* display, Window root, ScreenRect& rect)
{
    int eventBase = 0;
    int errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase))
        return false;
    const RROutput primary = XRRGetOutputPrimary(display, root);
    if (primary == None)
        return false;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources)
        return false;
    bool found = false;
    if (XRROutputInfo* output = XRRGetOutputInfo(display, resources, primary)) {
        if (output->crtc != None) {
            if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, output->crtc)) {
                if (crtc->width > 0 && crtc->height > 0) {
                    rect = ScreenRect{crtc->x, crtc->y, static_cast<int>(crtc->width),
                                      static_cast<int>(crtc->height)};
                    found = true;
                }
                XRRFreeCrtcInfo(crtc);
            }
        }
        XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(resources);
    return found;
}

} // namespace

ScreenRect primaryMonitorRect(Display* display)
{
    const int screen = DefaultScreen(display);
    ScreenRect rect{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    primaryOutputRect(display, RootWindow(display, screen), rect);
    return rect;
}

} // namespace verda
