#pragma once

#include <string>

namespace verda {

// The folder holding the running program's file (symbolic links followed), without a trailing
// '/'; empty when the system does not tell.
std::string programFolder();

} // namespace verda
