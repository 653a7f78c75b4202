#include "app/FrameStats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace verda {
namespace {

// The report names the median, 95th-percentile and largest frame, the CPU time per second of
// each thread since the first frame (a thread started later counts from zero, the main thread
// is called main, threads of one name are summed), the start-up, memory and upload facts, and
// the game time played in simulation steps, per second of the run.
TEST(FrameStats, ReportGivesFrameTimesAndEachThreadsShare)
{
    std::vector<double> frames;
    for (int i = 1; i <= 100; ++i)
        frames.push_back(static_cast<double>(i));
    const std::vector<ThreadTime> atStart = {{10, "verda-game", 500.0}, {11, "verda-ai", 100.0},
                                             {12, "llvmpipe-0", 50.0}, {13, "llvmpipe-1", 50.0}};
    const std::vector<ThreadTime> atEnd = {{10, "verda-game", 900.0}, {11, "verda-ai", 300.0},
                                           {12, "llvmpipe-0", 150.0}, {13, "llvmpipe-1", 250.0},
                                           {14, "verda-music", 40.0}};
    const RunFacts facts{812.0, 95.5, 1234.0, 1, 400};
    const std::string report = FrameStats::report(frames, atStart, atEnd, 10, 2.0, facts);
    for (const char* line : {"frames: 100 in 2.00 s\n", "frame time median: 50.50 ms\n",
                             "frame time 95th percentile: 95.00 ms\n", "frame time largest: 100.00 ms\n",
                             "cpu main: 200.00 ms/s\n", "cpu verda-ai: 100.00 ms/s\n",
                             "cpu llvmpipe-0: 50.00 ms/s\n", "cpu llvmpipe-1: 100.00 ms/s\n",
                             "cpu verda-music: 20.00 ms/s\n", "cpu all threads: 470.00 ms/s\n",
                             "first frame: 812.00 ms after start\n", "peak resident memory: 95.50 MiB\n",
                             "uploaded to the GPU: 1234.00 bytes per frame\n",
                             "render scale step at the end: 1\n",
                             "game time played: 8.00 s in 400 steps, 4.00 s a second\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
    EXPECT_EQ(FrameStats::report({}, {}, {}, 10, 0.0, {}), "frames: 0\n");
}

// What the report reads from the process: every thread, this one included, with the time it
// has run.
TEST(FrameStats, ThreadTimesListThisThread)
{
    volatile double sink = 0.0;
    for (int i = 0; i < 2000000; ++i)
        sink = sink + 1.0;
    const std::vector<ThreadTime> threads = threadTimes();
    ASSERT_FALSE(threads.empty());
    double total = 0.0;
    for (const ThreadTime& thread : threads)
        total += thread.cpuMilliseconds;
    EXPECT_GT(total, 0.0);
}

} // namespace
} // namespace verda
