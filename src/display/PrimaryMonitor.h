#pragma once

#include <memory>

struct _XDisplay;

namespace verda {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The three questions the game asks XRandR about the monitors, behind an interface so that a
// test can put the primary monitor where it likes. Outputs and CRTCs are XRandR's ids.
class MonitorQuery {
public:
    virtual ~MonitorQuery() = default;
    // The primary output, or 0 when there is none (or the server has no XRandR).
    virtual unsigned long primaryOutput() = 0;
    // The CRTC that shows the output, or 0 while the output is off.
    virtual unsigned long crtcOf(unsigned long output) = 0;
    // Where the CRTC's picture lies on the screen; false when that cannot be read.
    virtual bool crtcRect(unsigned long crtc, ScreenRect& rect) = 0;
};

// The primary monitor's rectangle as the query tells it; the whole screen when there is no
// primary output, it is off, or its rectangle is empty.
ScreenRect primaryMonitorRect(const ScreenRect& wholeScreen, MonitorQuery& monitors);

// XRandR's answers about the default screen of the display.
std::unique_ptr<MonitorQuery> randrMonitors(_XDisplay* display);

} // namespace verda
