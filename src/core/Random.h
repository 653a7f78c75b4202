#pragma once

#include <cstdint>

namespace verda {

// The game's pseudo-random sequence: state = state * 214013 + 2531011, result
// (state >> 16) & 32767. Each thread has its own state starting at RandStart and the game
// never seeds it, so every run repeats the same sequence; levels and the computer opponent
// rely on that.
int rand();

// Where every thread's sequence starts.
inline constexpr uint32_t RandStart = 1;

// Restarts the calling thread's sequence: at RandStart, as a freshly started thread would see
// it, or at another state, for a designer's tool to play a level with other random choices.
void resetRand(uint32_t start = RandStart);

// A uniform value in [-1, 1] from the next rand(): r / 16383.5 - 1.
float randSigned();

inline constexpr int RandMax = 32767;

} // namespace verda
