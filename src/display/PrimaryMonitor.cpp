/*
 * Finds the primary monitor's rectangle by following XRandR's chain from primary output to CRTC to
 * that CRTC's position and size. The choice of rectangle sees only the query interface, and the
 * XRandR calls sit in one class behind it. A break anywhere in the chain falls back to the whole
 * screen.
 */
#include "display/PrimaryMonitor.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace verda {

namespace {

// Borrows the display, which must outlive it, and owns the screen resources it fetches.
class RandrMonitors : public MonitorQuery {
public:
    explicit RandrMonitors(Display* display) : display(display), root(DefaultRootWindow(display)) {}
    ~RandrMonitors() override
    {
        if (resources)
            XRRFreeScreenResources(resources);
    }
    RandrMonitors(const RandrMonitors&) = delete;
    RandrMonitors& operator=(const RandrMonitors&) = delete;

    unsigned long primaryOutput() override
    {
        int eventBase = 0;
        int errorBase = 0;
        // Without the extension there is nothing to ask, and None reads as no primary output.
        if (!XRRQueryExtension(display, &eventBase, &errorBase))
            return None;
        return XRRGetOutputPrimary(display, root);
    }

    unsigned long crtcOf(unsigned long output) override
    {
        if (!screenResources())
            return None;
        XRROutputInfo* info = XRRGetOutputInfo(display, resources, output);
        if (!info)
            return None;
        // Copied out first, because the info is freed before the return.
        const RRCrtc crtc = info->crtc;
        XRRFreeOutputInfo(info);
        return crtc;
    }

    bool crtcRect(unsigned long crtc, ScreenRect& rect) override
    {
        if (!screenResources())
            return false;
        XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, crtc);
        if (!info)
            return false;
        rect = ScreenRect{info->x, info->y, static_cast<int>(info->width), static_cast<int>(info->height)};
        XRRFreeCrtcInfo(info);
        return true;
    }

private:
    // Fetched on first need and then kept, so the output and CRTC lookups work from one snapshot;
    // a new object is needed to see a later change of layout. A failed fetch leaves null and is
    // tried again at the next call.
    XRRScreenResources* screenResources()
    {
        if (!resources)
            resources = XRRGetScreenResourcesCurrent(display, root);
        return resources;
    }

    Display* display;
    Window root;
    XRRScreenResources* resources = nullptr;
};

} // namespace

ScreenRect primaryMonitorRect(const ScreenRect& wholeScreen, MonitorQuery& monitors)
{
    const unsigned long output = monitors.primaryOutput();
    if (output == None)
        return wholeScreen;
    const unsigned long crtc = monitors.crtcOf(output);
    ScreenRect rect;
    // The order matters: rect is filled by crtcRect before its size is tested. With two 1920x1080
    // monitors side by side and the right one primary, the result is {1920, 0, 1920, 1080}.
    if (crtc == None || !monitors.crtcRect(crtc, rect) || rect.width <= 0 || rect.height <= 0)
        return wholeScreen;
    return rect;
}

std::unique_ptr<MonitorQuery> randrMonitors(Display* display)
{
    return std::make_unique<RandrMonitors>(display);
}

} // namespace verda
