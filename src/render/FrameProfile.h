#pragma once

#include <string>
#include <vector>

namespace verda {

// Where a frame's time goes, for benchmarks and tools. When enabled, every mark waits for the
// rendering threads to finish what was drawn so far and books the CPU time of the drawing
// thread and the renderer's threads since the previous mark to the named pass (not that of the
// computer's search running beside it); disabled (the game), a mark does nothing.
class FrameProfile {
public:
    struct Pass {
        std::string name;
        double cpuMilliseconds = 0.0;
    };

    void enable(bool on);
    bool enabled() const { return on; }
    // Starts the count of a frame's first pass.
    void start();
    // Books the time since the previous mark (or start) to `pass`.
    void mark(const char* pass);
    // Totals per pass, in the order the passes were first marked.
    const std::vector<Pass>& passes() const { return totals; }
    void clear() { totals.clear(); }
    // CPU time so far of the calling thread and the software renderer's threads.
    static double renderingCpuMilliseconds();

private:
    bool on = false;
    double last = 0.0;
    std::vector<Pass> totals;
};

} // namespace verda
