/*
 * Collects frame times while recording is on and turns them into a text report. The first booked
 * frame stores the starting values for thread time, clock and uploads; finish reads the same
 * sources again, and the report is built from the differences. configure therefore has to come
 * before the frames, and finish after them. The report itself works on its arguments alone, so it
 * can be made from any figures without a run.
 */
#include "app/FrameStats.h"

#include "core/Statistics.h"
#include "platform/Clock.h"
#include "render/Render.h"
#include "render/RenderResource.h"
#include "simulation/Simulation.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace verda {

namespace {

// The steady clock never jumps when the system time is set. Its zero point is arbitrary, so only
// differences mean anything.
double monotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The process's peak resident memory in MiB (VmHWM), 0 when unknown.
double peakResidentMiB()
{
    // The kernel states the value in kB after the label's six characters; strtod skips the blanks
    // and stops at the unit. 204800 kB gives 200 MiB.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0.0;
}

} // namespace

FrameStats& FrameStats::instance()
{
    static FrameStats stats;
    return stats;
}

void FrameStats::configure(bool record, const std::string& reportFile)
{
    on = record;
    path = reportFile;
}

void FrameStats::frameTimed(double frameMilliseconds)
{
    if (!on)
        return;
    // An empty list marks the first frame, and finish empties it again, so a later recording takes
    // fresh starting values.
    if (frameTimes.empty()) {
        threadsAtStart = threadTimes();
        startSeconds = monotonicSeconds();
        // The first frame is booked when it has been presented.
        firstFrameMilliseconds = static_cast<double>(millisecondsSinceStart());
        uploadedAtStart = RenderResource::uploadedBytes();
    }
    frameTimes.push_back(frameMilliseconds);
}

void FrameStats::finish(uint64_t simulationSteps)
{
    if (!on)
        return;
    RunFacts facts;
    facts.simulationSteps = simulationSteps;
    facts.firstFrameMilliseconds = firstFrameMilliseconds;
    facts.peakResidentMiB = peakResidentMiB();
    facts.scaleStep = Render::exists() ? Render::instance().scaleStep() : 0;
    // Without frames there is nothing to divide by, and the figure stays 0.
    if (!frameTimes.empty())
        facts.uploadedBytesPerFrame = static_cast<double>(RenderResource::uploadedBytes() - uploadedAtStart)
                                      / static_cast<double>(frameTimes.size());
    // On Linux the main thread's id equals the process id, which is how the report finds it.
    const std::string text = report(frameTimes, threadsAtStart, threadTimes(),
                                    static_cast<int>(getpid()), monotonicSeconds() - startSeconds, facts);
    if (path.empty()) {
        std::cout << text << std::flush;
    } else {
        std::ofstream file(path);
        file << text;
    }
    frameTimes.clear();
}

std::string FrameStats::report(const std::vector<double>& frameTimes,
                               const std::vector<ThreadTime>& atStart,
                               const std::vector<ThreadTime>& atEnd, int mainThreadId, double seconds,
                               const RunFacts& facts)
{
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    if (frameTimes.empty()) {
        out << "frames: 0\n";
        return out.str();
    }
    out << "frames: " << frameTimes.size() << " in " << seconds << " s\n"
        << "frame time median: " << median(frameTimes) << " ms\n"
        << "frame time 95th percentile: " << percentile(frameTimes, 0.95) << " ms\n"
        << "frame time largest: " << percentile(frameTimes, 1.0) << " ms\n";
    // Threads of one name are summed; the main thread is named "main" whatever its name.
    std::map<std::string, double> perName;
    // Threads are matched by id, since several may share a name. One that went from 120 to 620 ms
    // over 10 s adds 50 ms/s to its name; one that has ended by now is missing from atEnd and is
    // left out.
    for (const ThreadTime& thread : atEnd) {
        double before = 0.0;
        for (const ThreadTime& earlier : atStart)
            if (earlier.id == thread.id)
                before = earlier.cpuMilliseconds;
        const std::string name = thread.id == mainThreadId ? "main" : thread.name;
        // A reading below the earlier one counts as zero, so it cannot reduce the sum for its
        // name.
        perName[name] += std::max(thread.cpuMilliseconds - before, 0.0);
    }
    // A run of no length gives rates of 0 instead of a division by zero.
    const double perSecond = seconds > 0.0 ? 1.0 / seconds : 0.0;
    double total = 0.0;
    for (const auto& [name, milliseconds] : perName) {
        out << "cpu " << name << ": " << milliseconds * perSecond << " ms/s\n";
        total += milliseconds;
    }
    out << "cpu all threads: " << total * perSecond << " ms/s\n"
        << "first frame: " << facts.firstFrameMilliseconds << " ms after start\n"
        << "peak resident memory: " << facts.peakResidentMiB << " MiB\n"
        << "uploaded to the GPU: " << facts.uploadedBytesPerFrame << " bytes per frame\n"
        << "render scale step at the end: " << facts.scaleStep << "\n";
    // At 20 ms a step, 500 steps are 10 s of game time; run in 5 s, they print as 2 s a second.
    const double gameSeconds = static_cast<double>(facts.simulationSteps) * Simulation::StepMilliseconds / 1000.0;
    out << "game time played: " << gameSeconds << " s in " << facts.simulationSteps << " steps, "
        << gameSeconds * perSecond << " s a second\n";
    return out.str();
}

} // namespace verda
