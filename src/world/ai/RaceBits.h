#pragma once

#include <cstdint>

namespace verda {

// Sets of races as bits of a 64-bit word (a level has at most 64 races): bit r is race r.

inline uint64_t raceBit(int r) { return uint64_t{1} << r; }

// Calls visit(r) for every race r of a set, lowest first: the race order in which the
// model's sums over a planet run.
template <typename Visit>
void forEachRace(uint64_t set, Visit visit)
{
    while (set != 0) {
        visit(__builtin_ctzll(set));
        set &= set - 1;
    }
}

} // namespace verda
