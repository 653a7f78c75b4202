#pragma once

#include "platform/ThreadTimes.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace verda {

// The game's own account of its frames, asked for with --frame-stats on the command line:
// every frame's time (update, render and present, without the pause that paces the loop)
// and, at the end of the main loop, the median, 95th-percentile and largest frame time and
// the CPU time per second of each thread (the main thread, the computer's, the music's, the
// software renderer's), so a run under a virtual display measures what a player gets. With
// them: how long after the start the first frame came, the peak resident memory and the
// bytes uploaded to the GPU per frame, and the game time played (fast-forward runs it faster
// than the frames' clock).
struct RunFacts {
    double firstFrameMilliseconds = 0.0; // after the process started
    double peakResidentMiB = 0.0;
    double uploadedBytesPerFrame = 0.0;
    int scaleStep = 0; // the render targets' scale step at the end
    uint64_t simulationSteps = 0; // of 20 ms of game time each
};

class FrameStats {
public:
    static FrameStats& instance();

    // Turns recording on; the report goes to the file, or to standard output when none.
    void configure(bool record, const std::string& reportFile);
    bool enabled() const { return on; }

    // Books one frame; the first booked frame starts the count of CPU time.
    void frameTimed(double frameMilliseconds);
    // At the end of the main loop, while every thread still runs: writes the report, with
    // the simulation steps the game ran.
    void finish(uint64_t simulationSteps);

    // The report of a run, from its frame times and each thread's CPU time at the first frame
    // (threads that started later count from zero) and at the end, over `seconds` of play.
    static std::string report(const std::vector<double>& frameTimes,
                              const std::vector<ThreadTime>& atStart,
                              const std::vector<ThreadTime>& atEnd, int mainThreadId, double seconds,
                              const RunFacts& facts);

private:
    bool on = false;
    std::string path; // empty: standard output
    std::vector<double> frameTimes;
    std::vector<ThreadTime> threadsAtStart;
    double startSeconds = 0.0;
    double firstFrameMilliseconds = 0.0;
    unsigned long long uploadedAtStart = 0;
};

} // namespace verda
