#include "render/FrameProfile.h"

#include "platform/ThreadTimes.h"

#include <GLES2/gl2.h>

namespace verda {

double FrameProfile::renderingCpuMilliseconds()
{
    // The drawing thread, the software renderer's own and the present's helper; the
    // computer's search and the music run beside the frame and are left out.
    return threadsCpuMilliseconds({"llvmpipe", "verda-present"});
}

void FrameProfile::enable(bool enable)
{
    on = enable;
    totals.clear();
}

void FrameProfile::start()
{
    if (!on)
        return;
    glFinish();
    last = renderingCpuMilliseconds();
}

void FrameProfile::mark(const char* pass)
{
    if (!on)
        return;
    glFinish();
    const double now = renderingCpuMilliseconds();
    Pass* booked = nullptr;
    for (Pass& total : totals)
        if (total.name == pass)
            booked = &total;
    if (!booked) {
        totals.push_back({pass, 0.0});
        booked = &totals.back();
    }
    booked->cpuMilliseconds += now - last;
    last = now;
}

} // namespace verda
