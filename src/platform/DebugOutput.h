#pragma once

namespace verda {

// Writes one diagnostic line to standard error. The game's only diagnostics are the start-up
// and graphics-context failures of the host window.
void debugOutput(const char* line);

} // namespace verda
