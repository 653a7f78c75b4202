#include "render/RenderScaleGovernor.h"

#include "core/Statistics.h"

#include <algorithm>
#include <limits>

namespace verda {

double RenderScaleGovernor::pixelRatio(int step)
{
    const double ratio = static_cast<double>(StepEighths[step]) / StepEighths[step + 1];
    return ratio * ratio;
}

double RenderScaleGovernor::windowLoad() const
{
    const double timeLoad = median(window) / LongFrameMilliseconds;
    if (!(windowCpuAllowance > 0.0))
        return timeLoad;
    const double cpuPerFrame = windowCpu / static_cast<double>(window.size());
    return std::max(timeLoad, cpuPerFrame / windowCpuAllowance);
}

void RenderScaleGovernor::frameTimed(double frameMilliseconds, double cpuMilliseconds, double cpuAllowanceMilliseconds)
{
    if (blockLeft > 0.0) {
        blockLeft -= frameMilliseconds;
        if (blockLeft <= 0.0)
            coarsest = screenCoarsest;
    }
    // The step a CPU allowance chose says nothing of what the next screen's frames sustain
    // by their time: from a screen with one to a screen without, it starts again from the full
    // size, as for a new screen.
    if (windowCpuAllowance > 0.0 && !(cpuAllowanceMilliseconds > 0.0))
        reset(screenCoarsest);
    window.push_back(frameMilliseconds);
    windowCpu += cpuMilliseconds;
    windowCpuAllowance = cpuAllowanceMilliseconds;
    if (static_cast<int>(window.size()) < WindowFrames)
        return;
    const double load = windowLoad();
    window.clear();
    windowCpu = 0.0;
    if (settling) {
        settling = false;
        return;
    }
    if (leftBehind > 0.0) {
        if (load >= leftBehind * CoarserMustGain) {
            // One slow window may be a passing load: the step is judged again.
            quickWindows = 0;
            quickestCoarser = std::min(quickestCoarser, load);
            if (++notQuickerWindows < CoarserJudgedWindows)
                return;
            // No quicker: the next coarser step is judged against the same frames; when none
            // is quicker, back to the step that was left, and the coarser ones wait.
            notQuickerWindows = 0;
            settling = true;
            if (current < coarsest) {
                ++current;
                return;
            }
            leftBehind = 0.0;
            coarsest = leftFrom;
            current = leftFrom;
            blockLeft = nextBlock;
            nextBlock = std::min(nextBlock * 2.0, LongestBlockMilliseconds);
            return;
        }
        leftBehind = 0.0;
        notQuickerWindows = 0;
    }
    if (load > 1.0) {
        quickWindows = 0;
        // The step left runs clearly slower now than a coarser one did while it was tried (the
        // load that made the coarser steps look no quicker has moved): the block is over.
        if (blockLeft > 0.0 && load * CoarserMustGain > quickestCoarser) {
            blockLeft = 0.0;
            coarsest = screenCoarsest;
        }
        if (current < coarsest) {
            leftFrom = current;
            ++current;
            settling = true;
            leftBehind = load;
            quickestCoarser = std::numeric_limits<double>::infinity();
        }
        return;
    }
    if (current > 0 && load * pixelRatio(current - 1) < RefineShare) {
        if (++quickWindows >= QuickWindowsToRefine) {
            quickWindows = 0;
            --current;
            settling = true;
        }
        return;
    }
    quickWindows = 0;
}

void RenderScaleGovernor::reset(int screenCoarsestStep)
{
    window.clear();
    windowCpu = 0.0;
    windowCpuAllowance = 0.0;
    current = 0;
    settling = false;
    quickWindows = 0;
    screenCoarsest = std::clamp(screenCoarsestStep, 0, Steps - 1);
    coarsest = screenCoarsest;
    leftBehind = 0.0;
    leftFrom = 0;
    notQuickerWindows = 0;
    blockLeft = 0.0;
    nextBlock = FirstBlockMilliseconds;
    quickestCoarser = std::numeric_limits<double>::infinity();
}

} // namespace verda
