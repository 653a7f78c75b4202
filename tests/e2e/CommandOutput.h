#pragma once

#include <string>
#include <vector>

namespace verda::e2e {

// What a program run to its end wrote, and how it ended.
struct CommandOutput {
    int exitCode = -1; // -1 when it could not run, was killed or had to be stopped
    std::string out;
    std::string err;
};

// Runs a program to its end (at most the given time) as in a terminal without an X display
// (DISPLAY and WAYLAND_DISPLAY unset), and gathers its standard output and error.
CommandOutput runForOutput(const std::vector<std::string>& command, int milliseconds);

} // namespace verda::e2e
