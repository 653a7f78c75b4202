#pragma once

#include <cstdint>

namespace verda {

// Milliseconds since the program started, from the monotonic clock. The start tick is taken
// during static initialisation, before main runs. 32-bit: all arithmetic on times wraps.
uint32_t millisecondsSinceStart();

// Sleeps the calling thread for at least the given number of milliseconds.
void sleepMilliseconds(int milliseconds);

} // namespace verda
