#pragma once

#include <limits>
#include <vector>

namespace verda {

// Chooses the scale step of the render targets from the frame times the device sustains:
// the full size (step 0) wherever frames come in time, as on any GPU; a coarser step only
// while frames run long. It judges the median of windows of frames, goes one step coarser
// after a window whose median is over LongFrameMilliseconds, and one step finer again only
// after several windows in a row quick enough that the finer step's larger targets would
// still fit with room to spare: the step does not flicker between two. The first window
// after a change is not judged: its first frames pay for the new targets (and, just after
// the start, for software rendering compiling its code), so it says little of the step. A coarser
// step whose next CoarserJudgedWindows windows are none of them clearly quicker than the window
// that sent it there (one slow window may be the machine's passing load) is passed over for the
// next coarser one, judged against the same frames (on software rendering a
// step's first frames can run as slowly as the finer step's, while the step after it is
// quick). When none is quicker (a composite magnified by 1.5 can cost more than the pixels it
// saves), the governor goes back to the step it left and does not try the coarser ones again
// for a while: 5 s of frames, twice as long after each further failure, at most five minutes
// (what the screen shows may have changed meanwhile), unless the step it went back to turns
// out slower than a coarser step was while it was tried (it was the load that moved).
//
// A screen allows only the steps whose scene keeps enough lines to draw branches and text
// (FrameTargets::coarsestScaleStep): the coarsest step is for large screens.
//
// A screen may also limit the CPU time its frames take in all the game's threads (the title,
// where a player may sit for long: on software rendering its frames spread over every core,
// so their time alone would let it choose steps that keep the machine busy). A window then
// also counts as long when its frames took more CPU on average than that allowance, and a
// finer step is tried only when its CPU, estimated from its pixel count, would fit with the
// same room as its time. Every rule judges the window's load: the larger of its median frame
// time over LongFrameMilliseconds and its CPU per frame over the allowance. When frames come
// without an allowance again (a level after the title), the governor starts from the full size
// as for a new screen: the coarser step the allowance chose would otherwise hold the level,
// whose frames might sustain a finer one by their time.
//
// Plain logic fed with measured frame times, so a test drives it with made-up ones.
class RenderScaleGovernor {
public:
    static constexpr int Steps = 4;
    // The base size of the targets at each step, in eighths of the drawing size: the scene
    // (4/3 of the base) is 4/3 of the screen, as large as it, 2/3 or 1/2 of it.
    static constexpr int StepEighths[Steps] = {8, 6, 4, 3};
    static constexpr int WindowFrames = 25;
    // Half the 20 ms budget, a little under: on software rendering the computer's search, the
    // music and the display server share the cores with the frame.
    static constexpr double LongFrameMilliseconds = 9.5;
    // Finer only when the finer step's frames, estimated from its pixel count, would take
    // less than this share of LongFrameMilliseconds (and of the CPU allowance, where the
    // screen sets one), for QuickWindowsToRefine windows.
    static constexpr double RefineShare = 0.8;
    static constexpr int QuickWindowsToRefine = 4;
    // A coarser step is kept when one of its first CoarserJudgedWindows judged windows has a
    // load below this share of the load that sent the governor coarser.
    static constexpr double CoarserMustGain = 0.9;
    static constexpr int CoarserJudgedWindows = 2;
    static constexpr double FirstBlockMilliseconds = 5000.0;
    static constexpr double LongestBlockMilliseconds = 300000.0;

    // Books one whole frame: its time, the CPU time it took in all the game's threads and the
    // CPU time its screen allows a frame (0: no limit), all in milliseconds.
    void frameTimed(double frameMilliseconds, double cpuMilliseconds = 0.0, double cpuAllowanceMilliseconds = 0.0);
    int step() const { return current; }
    // Back to the full size with no history (a new graphics context or screen size, a test),
    // choosing from then on among the steps up to `screenCoarsest`.
    void reset(int screenCoarsest = Steps - 1);

    // How many times more pixels the targets have at `step` than at `step` + 1.
    static double pixelRatio(int step);

private:
    // The window's load: the larger of its median frame time as a share of the long-frame mark
    // and its CPU per frame as a share of the allowance (1: at the mark).
    double windowLoad() const;

    std::vector<double> window;
    double windowCpu = 0.0;
    // The allowance of the window's last frame.
    double windowCpuAllowance = 0.0;
    int current = 0;
    // The step changed at the end of the last window: the next one is not judged.
    bool settling = false;
    int quickWindows = 0;
    int screenCoarsest = Steps - 1;
    // The coarsest step worth drawing at (coarser ones proved no quicker), until the block
    // runs out.
    int coarsest = Steps - 1;
    double blockLeft = 0.0;
    double nextBlock = FirstBlockMilliseconds;
    // The load that sent the governor coarser and the step it left, until a coarser step
    // proves quicker or none does.
    double leftBehind = 0.0;
    int leftFrom = 0;
    // Judged windows of the coarser step so far that were no quicker.
    int notQuickerWindows = 0;
    // The lightest judged window of the coarser steps last tried: should the step the
    // governor went back to run heavier than that by the margin a coarser step must gain,
    // the block ends at once.
    double quickestCoarser = std::numeric_limits<double>::infinity();
};

} // namespace verda
