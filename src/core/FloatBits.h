#pragma once

#include <cstdint>
#include <cstring>

namespace verda {

// Whether two floats are the same value bit for bit (a NaN equals itself, 0 and -0 differ):
// what a cache of float results compares its inputs by, so that a hit gives the very bits a
// fresh computation would (the computer's model keeps such caches).
inline bool sameBits(float a, float b)
{
    uint32_t x;
    uint32_t y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

} // namespace verda
