#pragma once

#include <string>
#include <vector>

namespace verda {

// The CPU time of each thread of this process, by name, read from /proc: what the frame
// profile and the game's frame statistics book, with every thread counted, the renderer's
// own (Mesa starts them) and the computer's and the music's included.
struct ThreadTime {
    int id = 0;
    std::string name;
    double cpuMilliseconds = 0.0;
};

// Every live thread of the process with the CPU time it has run so far (nanosecond
// resolution where the kernel keeps scheduler statistics).
std::vector<ThreadTime> threadTimes();

// The CPU time of the calling thread and of every thread whose name starts with one of
// `prefixes`: what a frame costs the renderer without the workers running beside it.
double threadsCpuMilliseconds(const std::vector<std::string>& prefixes);

// The CPU time of the whole process, every thread counted, in ms: one system call, cheap
// enough to read every frame.
double processCpuMilliseconds();

// Names the calling thread (at most 15 characters are kept), so that tools and the frame
// statistics tell it from the others.
void nameCurrentThread(const char* name);

} // namespace verda
