#pragma once

#include "data/LevelParser.h"

#include <cstddef>
#include <cstdint>

namespace verda {

// Sets of races as bits of a 64-bit word: bit r is race r.
constexpr int RaceSetSize = 64;
static_assert(LevelParser::MaxRaces <= RaceSetSize, "every race a level may have must fit in a set of races");

inline uint64_t raceBit(std::size_t r) { return uint64_t{1} << r; }

// Whether a set holds one race at most.
inline bool atMostOne(uint64_t set) { return (set & (set - 1)) == 0; }

// The lowest race of a set that is not empty.
inline std::size_t lowestRace(uint64_t set) { return static_cast<unsigned>(__builtin_ctzll(set)); }

// Calls visit(r) for every race r of a set, lowest first: the race order in which the
// model's sums over a planet run.
template <typename Visit>
void forEachRace(uint64_t set, Visit visit)
{
    while (set != 0) {
        visit(lowestRace(set));
        set &= set - 1;
    }
}

} // namespace verda
