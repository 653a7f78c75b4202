#include "render/RenderScaleGovernor.h"

#include <algorithm>

namespace verda {

namespace {

// The base size of the targets at each step, as a fraction of the drawing size.
constexpr double StepFactors[RenderScaleGovernor::Steps] = {1.0, 0.75, 0.5};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

} // namespace

double RenderScaleGovernor::pixelRatio(int step)
{
    const double ratio = StepFactors[step] / StepFactors[step + 1];
    return ratio * ratio;
}

void RenderScaleGovernor::frameTimed(double frameMilliseconds)
{
    if (blockLeft > 0.0) {
        blockLeft -= frameMilliseconds;
        if (blockLeft <= 0.0)
            coarsest = Steps - 1;
    }
    window.push_back(frameMilliseconds);
    if (static_cast<int>(window.size()) < WindowFrames)
        return;
    const double typical = median(window);
    window.clear();
    if (leftBehind > 0.0) {
        const bool gained = typical < leftBehind * CoarserMustGain;
        leftBehind = 0.0;
        if (!gained) {
            coarsest = current - 1;
            current = coarsest;
            quickWindows = 0;
            blockLeft = nextBlock;
            nextBlock = std::min(nextBlock * 2.0, LongestBlockMilliseconds);
            return;
        }
    }
    if (typical > LongFrameMilliseconds) {
        quickWindows = 0;
        if (current < coarsest) {
            ++current;
            leftBehind = typical;
        }
        return;
    }
    if (current > 0 && typical * pixelRatio(current - 1) < LongFrameMilliseconds * RefineShare) {
        if (++quickWindows >= QuickWindowsToRefine) {
            quickWindows = 0;
            --current;
        }
        return;
    }
    quickWindows = 0;
}

void RenderScaleGovernor::reset()
{
    window.clear();
    current = 0;
    quickWindows = 0;
    coarsest = Steps - 1;
    leftBehind = 0.0;
    blockLeft = 0.0;
    nextBlock = FirstBlockMilliseconds;
}

} // namespace verda
