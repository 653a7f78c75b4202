#include "render/FrameProfile.h"

#include <GLES2/gl2.h>

#include <ctime>

namespace verda {

namespace {

double processCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

} // namespace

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
    last = processCpuMilliseconds();
}

void FrameProfile::mark(const char* pass)
{
    if (!on)
        return;
    glFinish();
    const double now = processCpuMilliseconds();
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
