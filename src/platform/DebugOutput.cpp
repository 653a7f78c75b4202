/*
 * Prints a line to standard error and flushes it at once.
 */
#include "platform/DebugOutput.h"

#include <cstdio>

namespace verda {

void debugOutput(const char* line)
{
    std::fprintf(stderr, "%s\n", line);
    std::fflush(stderr);
}

} // namespace verda
