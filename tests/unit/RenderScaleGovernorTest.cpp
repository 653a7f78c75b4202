#include "render/RenderScaleGovernor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace verda {
namespace {

// A made-up device: how long a frame takes at each scale step, in milliseconds. The
// governor sees only these times, so the tests are a fake clock for it.
using Device = std::array<double, RenderScaleGovernor::Steps>;

// Plays `frames` frames on the device and returns the step of every frame.
std::vector<int> play(RenderScaleGovernor& governor, const Device& device, int frames)
{
    std::vector<int> steps;
    for (int i = 0; i < frames; ++i) {
        steps.push_back(governor.step());
        governor.frameTimed(device[static_cast<std::size_t>(governor.step())]);
    }
    return steps;
}

int changes(const std::vector<int>& steps)
{
    int count = 0;
    for (std::size_t i = 1; i < steps.size(); ++i)
        count += steps[i] != steps[i - 1];
    return count;
}

constexpr int Windows = RenderScaleGovernor::WindowFrames;

// Where every step fits, the targets stay at full size: a GPU at 2560 x 1440 or 3840 x 2160.
// Where the full size runs long, the step goes coarser window by window to the first step
// that fits and stays there without flickering, never past the coarsest step the screen
// allows (a 1280 x 720 screen stops at 2/3 of its size).
TEST(RenderScaleGovernor, SettlesOnTheFinestStepThatFits)
{
    struct Case {
        const char* name;
        Device device;
        int screenCoarsest;
        int settled;
    };
    const Case cases[] = {
        {"a GPU at 3840 x 2160", {3.0, 2.0, 1.5, 1.2}, 3, 0},
        {"a GPU just inside the budget", {9.0, 6.0, 4.5, 3.8}, 3, 0},
        {"software rendering at 1280 x 720", {16.0, 9.0, 7.0, 6.0}, 2, 1},
        {"software rendering just over the mark at full size", {10.5, 7.0, 6.0, 5.0}, 2, 1},
        {"software rendering at 1920 x 1080", {30.0, 17.0, 13.0, 10.0}, 3, 3},
        {"a 1280 x 720 screen too slow for its steps", {40.0, 25.0, 15.0, 10.0}, 2, 2},
        {"a device too slow for any step", {80.0, 50.0, 30.0, 20.0}, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderScaleGovernor governor;
        governor.reset(c.screenCoarsest);
        const std::vector<int> steps = play(governor, c.device, 60 * Windows);
        EXPECT_EQ(steps.back(), c.settled);
        // Straight down, one step every other window (the window after a change is not
        // judged), and never back up.
        EXPECT_EQ(changes(steps), c.settled);
        for (int i = 0; i < c.settled; ++i)
            EXPECT_EQ(steps[static_cast<std::size_t>((2 * i + 1) * Windows)], i + 1);
    }
}

// A few long frames in a window (a level loading, a hiccup) change nothing: the median of
// each window decides.
TEST(RenderScaleGovernor, LoneLongFramesDoNotChangeTheStep)
{
    RenderScaleGovernor governor;
    for (int i = 0; i < 20 * Windows; ++i)
        governor.frameTimed(i % 5 == 0 ? 150.0 : 6.0);
    EXPECT_EQ(governor.step(), 0);
}

// While the machine is busy elsewhere frames run long and the step goes coarser; once frames
// are quick again for long enough that the finer step would fit with room, it comes back,
// one step at a time, and no further than the device sustains.
TEST(RenderScaleGovernor, ComesBackFinerOnlyAfterQuickWindows)
{
    RenderScaleGovernor governor;
    const Device busy = {40.0, 25.0, 20.0, 15.0};
    const Device quiet = {6.0, 3.0, 2.0, 1.5};
    play(governor, busy, 10 * Windows);
    ASSERT_EQ(governor.step(), 3);

    const std::vector<int> steps = play(governor, quiet, 60 * Windows);
    EXPECT_EQ(steps.back(), 0);
    // Each step finer needs QuickWindowsToRefine windows of quick frames first.
    const int quickFrames = RenderScaleGovernor::QuickWindowsToRefine * Windows;
    EXPECT_EQ(steps[static_cast<std::size_t>(quickFrames - 1)], 3);
    EXPECT_EQ(steps[static_cast<std::size_t>(quickFrames)], 2);
    EXPECT_EQ(changes(steps), 3);

    // A step whose larger targets would not fit with room is not tried: 5.5 ms at step 1
    // means about 9.8 ms at step 0, too close to the long-frame mark to come back.
    RenderScaleGovernor cautious;
    play(cautious, busy, 3 * Windows);
    ASSERT_EQ(cautious.step(), 2);
    const std::vector<int> held = play(cautious, {12.0, 5.5, 3.0, 2.5}, 40 * Windows);
    EXPECT_EQ(held.back(), 1);
    EXPECT_EQ(changes(held), 1);
}

// Where a coarser step is no quicker (software rendering at 1280 x 720: the scene magnified
// by 1.5 costs more than the pixels it saves) and the screen allows none coarser, the
// governor goes back to the step before it and tries again only after a while, each time
// waiting twice as long: over ten minutes the coarser step shows for a few tries only (a
// second and a half each: the window after the change, which is not judged, and the two that
// judge it).
TEST(RenderScaleGovernor, LeavesACoarserStepThatIsNoQuicker)
{
    RenderScaleGovernor governor;
    governor.reset(2);
    const Device device = {18.0, 12.0, 13.0, 11.0};
    const std::vector<int> steps = play(governor, device, 50000);
    EXPECT_EQ(steps[static_cast<std::size_t>(Windows)], 1);
    EXPECT_EQ(steps[static_cast<std::size_t>(3 * Windows)], 2);
    EXPECT_EQ(steps[static_cast<std::size_t>(5 * Windows)], 2);
    EXPECT_EQ(steps[static_cast<std::size_t>(6 * Windows)], 1);
    // Back at step 1 for at least the first block's 5 s.
    const auto firstBlock = static_cast<std::size_t>(RenderScaleGovernor::FirstBlockMilliseconds / device[1]);
    for (std::size_t i = 6 * Windows; i < 6 * Windows + firstBlock; ++i)
        ASSERT_EQ(steps[i], 1) << "frame " << i;
    int coarseFrames = 0;
    for (const int step : steps)
        coarseFrames += step == 2;
    // At most eight tries of three windows each.
    EXPECT_LE(coarseFrames, (1 + RenderScaleGovernor::CoarserJudgedWindows) * 8 * Windows);
    EXPECT_EQ(*std::max_element(steps.begin(), steps.end()), 2);
    EXPECT_EQ(steps.back(), 1);
}

// A coarser step that is no quicker than the frames that sent the governor off is passed over
// for the next one, judged against the same frames: on software rendering a step's frames can
// run as slowly as the finer step's (the slow order of new targets in memory) while the step
// after it is quick. Only when no coarser step is quicker does the governor go back to the step
// it left, and then it waits before trying them again.
TEST(RenderScaleGovernor, PassesOverACoarserStepThatIsNoQuicker)
{
    struct Case {
        const char* name;
        Device device;
        int screenCoarsest;
        std::vector<int> path; // the step of each window from the first one
    };
    const Case cases[] = {
        {"1280 x 720, step 1 as slow as the full size", {12.0, 12.5, 7.0, 6.0}, 2, {0, 1, 1, 1, 2, 2, 2, 2}},
        {"1920 x 1080, steps 1 and 2 no quicker", {14.0, 13.5, 13.0, 8.0}, 3, {0, 1, 1, 1, 2, 2, 2, 3, 3, 3}},
        {"1920 x 1080, no coarser step quicker", {14.0, 13.5, 13.0, 14.0}, 3, {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderScaleGovernor governor;
        governor.reset(c.screenCoarsest);
        const std::vector<int> steps = play(governor, c.device, static_cast<int>(c.path.size()) * Windows);
        std::vector<int> path;
        for (std::size_t i = 0; i < steps.size(); i += Windows)
            path.push_back(steps[i]);
        EXPECT_EQ(path, c.path);
    }
}

// Coarser steps tried while the machine was busy (the computer thinking hard just as the level
// starts) can look no quicker than the full size; back at the full size, frames then run far
// slower than the coarser steps did. That ends the block at once: the governor does not sit
// out five seconds of long frames.
TEST(RenderScaleGovernor, ABlockEndsWhenTheStepLeftRunsSlowerThanACoarserStepDid)
{
    RenderScaleGovernor governor;
    governor.reset(2);
    bool returned = false;
    int windowsSinceReturn = 0;
    int stepTwoAfter = -1;
    for (int i = 0; i < 40 * Windows; ++i) {
        const int step = governor.step();
        if (i % Windows == 0) {
            if (returned)
                ++windowsSinceReturn;
            if (returned && step == 2 && stepTwoAfter < 0)
                stepTwoAfter = windowsSinceReturn;
        }
        if (i > 0 && step == 0 && !returned && i >= 2 * Windows)
            returned = true;
        // Busy at first: 10.5 ms at full size, 10 ms at the coarser steps. Then the full size
        // takes 16 ms and step 2 7 ms.
        const Device device = returned ? Device{16.0, 16.0, 7.0, 6.0} : Device{10.5, 10.0, 10.0, 10.0};
        governor.frameTimed(device[static_cast<std::size_t>(step)]);
    }
    ASSERT_TRUE(returned) << "the coarser steps were found no quicker";
    EXPECT_GE(stepTwoAfter, 0);
    // Well inside the first block (5 s of 16 ms frames is over twelve windows).
    EXPECT_LE(stepTwoAfter, 8);
    EXPECT_EQ(governor.step(), 2);
}

// Software rendering pays for a new step in the frames right after the change (new targets,
// code compiled for them): a step twice as quick once settled is kept, though its first
// window is no quicker than the one that sent the governor there.
TEST(RenderScaleGovernor, JudgesANewStepOnlyOnceItHasSettled)
{
    RenderScaleGovernor governor;
    std::vector<int> steps;
    int framesAtStep = 0;
    int lastStep = 0;
    for (int i = 0; i < 40 * Windows; ++i) {
        const int step = governor.step();
        framesAtStep = step == lastStep ? framesAtStep + 1 : 1;
        lastStep = step;
        steps.push_back(step);
        const double settled = step == 0 ? 12.0 : 6.0;
        governor.frameTimed(framesAtStep <= Windows ? 14.0 : settled);
    }
    EXPECT_EQ(steps.back(), 1);
    EXPECT_EQ(changes(steps), 1);
}

// One slow window of a coarser step (the machine busy for a moment) does not send the governor
// back: the step is judged again, and kept when its next window is quick.
TEST(RenderScaleGovernor, OneSlowWindowDoesNotCondemnACoarserStep)
{
    RenderScaleGovernor governor;
    governor.reset(3);
    std::vector<int> steps;
    int windowAtStep = 0;
    int lastStep = 0;
    for (int i = 0; i < 20 * Windows; ++i) {
        const int step = governor.step();
        if (step != lastStep)
            windowAtStep = 0;
        else if (i % Windows == 0)
            ++windowAtStep;
        lastStep = step;
        steps.push_back(step);
        // Step 0 takes 12 ms; step 1 takes 6 ms, but its first judged window (the second at
        // the step) comes while the machine is busy elsewhere.
        const bool busy = step == 1 && windowAtStep == 1;
        governor.frameTimed(step == 0 ? 12.0 : busy ? 13.0 : 6.0);
    }
    EXPECT_EQ(steps.back(), 1);
    EXPECT_EQ(changes(steps), 1);
}

// A step found no quicker on one screen is tried again once the block runs out, so a cheap
// screen (the title) does not keep a costly one (a level) at full size.
TEST(RenderScaleGovernor, ABlockDoesNotOutlastAChangeOfScreen)
{
    RenderScaleGovernor governor;
    play(governor, {12.0, 12.0, 12.0, 12.0}, 11 * Windows);
    ASSERT_EQ(governor.step(), 0);
    play(governor, {90.0, 40.0, 25.0, 18.0}, 20 * Windows);
    EXPECT_EQ(governor.step(), 3);
}

// A new screen starts again from the full size, and a smaller screen's limit holds also
// after a block of its coarsest step has run out.
TEST(RenderScaleGovernor, ResetGoesBackToFullSizeWithTheNewScreensLimit)
{
    RenderScaleGovernor governor;
    const Device slow = {40.0, 30.0, 20.0, 15.0};
    play(governor, slow, 6 * Windows);
    ASSERT_EQ(governor.step(), 3);
    governor.reset(2);
    EXPECT_EQ(governor.step(), 0);
    const std::vector<int> steps = play(governor, {40.0, 30.0, 28.0, 15.0}, 2000 * Windows);
    EXPECT_EQ(*std::max_element(steps.begin(), steps.end()), 2);
}

// A screen that limits its frames' CPU (the title on software rendering: quick frames spread
// over both cores, costly in CPU) settles on the finest step whose CPU per frame keeps to the
// allowance, coarser than its frame times alone would choose, and comes back finer only when
// the finer step's CPU, estimated from its pixel count, would keep to it with room. Without
// an allowance the CPU changes nothing.
TEST(RenderScaleGovernor, KeepsToTheCpuAScreenAllows)
{
    struct Case {
        const char* name;
        Device time;
        Device cpu;
        double allowance;
        int screenCoarsest;
        int settled;
    };
    const Case cases[] = {
        {"the title at 1280 x 720", {7.0, 4.5, 3.0, 2.5}, {16.0, 9.0, 5.5, 4.5}, 7.0, 2, 2},
        {"the same without an allowance", {7.0, 4.5, 3.0, 2.5}, {16.0, 9.0, 5.5, 4.5}, 0.0, 2, 0},
        {"the title at 1920 x 1080", {12.0, 7.0, 4.0, 3.0}, {30.0, 16.0, 6.5, 5.0}, 7.0, 3, 2},
        {"cheap at every step", {3.0, 2.0, 1.5, 1.2}, {5.0, 3.0, 2.0, 1.5}, 7.0, 3, 0},
        {"over the allowance at every step", {7.0, 4.5, 3.0, 2.5}, {20.0, 14.0, 9.0, 8.0}, 7.0, 2, 2},
        {"time long before the CPU is", {12.0, 10.0, 8.0, 6.0}, {13.0, 10.5, 8.5, 6.5}, 20.0, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderScaleGovernor governor;
        governor.reset(c.screenCoarsest);
        std::vector<int> steps;
        for (int i = 0; i < 200 * Windows; ++i) {
            const auto step = static_cast<std::size_t>(governor.step());
            steps.push_back(governor.step());
            governor.frameTimed(c.time[step], c.cpu[step], c.allowance);
        }
        EXPECT_EQ(steps.back(), c.settled);
        // It goes there and stays: no step tried and left again.
        EXPECT_EQ(changes(steps), c.settled);
    }

    // From a coarse step, a quiet spell brings it back finer only as far as the CPU allows:
    // step 1 here would cost about 11 ms, step 2 is 5 ms.
    RenderScaleGovernor governor;
    governor.reset(3);
    const Device busyTime = {40.0, 25.0, 20.0, 15.0};
    const Device busyCpu = {60.0, 40.0, 30.0, 20.0};
    for (int i = 0; i < 10 * Windows; ++i) {
        const auto step = static_cast<std::size_t>(governor.step());
        governor.frameTimed(busyTime[step], busyCpu[step], 7.0);
    }
    ASSERT_EQ(governor.step(), 3);
    const Device time = {4.0, 2.5, 1.5, 1.0};
    const Device cpu = {20.0, 11.0, 5.0, 3.0};
    for (int i = 0; i < 100 * Windows; ++i) {
        const auto step = static_cast<std::size_t>(governor.step());
        governor.frameTimed(time[step], cpu[step], 7.0);
    }
    EXPECT_EQ(governor.step(), 2);
}

// A level after the title: once frames come without the title's allowance, the step its CPU
// chose does not hold the level; the governor starts again from the full size and settles where
// the level's frame times say, as it does for a new screen.
TEST(RenderScaleGovernor, LeavingAScreenWithACpuAllowanceStartsAgainFromFullSize)
{
    RenderScaleGovernor governor;
    governor.reset(2);
    const Device titleTime = {7.0, 4.5, 3.0, 2.5};
    const Device titleCpu = {16.0, 9.0, 5.5, 4.5};
    for (int i = 0; i < 40 * Windows; ++i) {
        const auto step = static_cast<std::size_t>(governor.step());
        governor.frameTimed(titleTime[step], titleCpu[step], 7.0);
    }
    ASSERT_EQ(governor.step(), 2);
    governor.frameTimed(5.0, 12.0, 0.0);
    EXPECT_EQ(governor.step(), 0);
    const std::vector<int> steps = play(governor, {12.0, 8.0, 5.0, 4.0}, 40 * Windows);
    EXPECT_EQ(steps.back(), 1);
}

} // namespace
} // namespace verda
