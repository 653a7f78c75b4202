#pragma once

namespace verda {

// The game's pseudo-random sequence: state = state * 214013 + 2531011, result
// (state >> 16) & 32767. Each thread has its own state starting at 1 and no seed is ever set,
// so every run repeats the same sequence; levels and the computer opponent rely on that.
int rand();

// Restarts the calling thread's sequence, as a freshly started thread would see it.
void resetRand();

// A uniform value in [-1, 1] from the next rand(): r / 16383.5 - 1.
float randSigned();

inline constexpr int RandMax = 32767;

} // namespace verda
