/*
 * Steps a per-thread 32-bit state whose unsigned arithmetic wraps; from state 1 the first rand()
 * returns 41.
 */
#include "core/Random.h"

#include <cstdint>

namespace verda {

namespace {
thread_local uint32_t randState = RandStart;
}

int rand()
{
    randState = randState * 214013u + 2531011u;
    return static_cast<int>((randState >> 16) & 32767u);
}

void resetRand(uint32_t start)
{
    randState = start;
}

float randSigned()
{
    return static_cast<float>(rand()) / 16383.5f - 1.0f;
}

} // namespace verda
