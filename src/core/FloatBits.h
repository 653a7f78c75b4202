#pragma once

#include <cstdint>
#include <cstring>

namespace verda {

// Whether two floats are the same value bit for bit (a NaN equals itself, 0 and -0 differ):
// what the model's caches compare their inputs by, so that a hit gives the very bits a fresh
// computation would.
inline bool sameBits(float a, float b)
{
    uint32_t x;
    uint32_t y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

} // namespace verda
