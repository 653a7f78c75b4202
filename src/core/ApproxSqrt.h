#pragma once

#include <cstdint>
#include <cstring>

namespace verda {

// The game's fast square root for x >= 0: halves the float's exponent by integer arithmetic.
// Exact at powers of 4, linear in between, at most about 6.1 % too large
// (approxSqrt(2) = 1.5, approxSqrt(9) = 3.125). Growth and meshes depend on its exact values.
inline float approxSqrt(float x)
{
    int32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits = ((bits - 0x3F800000) >> 1) + 0x3F800000;
    float result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

} // namespace verda
