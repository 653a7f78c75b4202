#pragma once

#include <cstdint>
#include <vector>

namespace verda {

// What the last ply of the computer's search found for one race in one position, so that the
// same position asked again, in another window, costs nothing.
//
// The last ply looks at the race's moves in order and stops at the first answer that reaches
// beta; its alpha changes nothing. So its value for any beta follows from the bests so far in
// the order they were found, each larger than the one before: the first that reaches beta, or
// the last (the best it started from when none was found) once every move was looked at.
struct LastPlyMemo {
    uint64_t position = 0;  // the position's number; 0 for none
    float start = 0.0f;     // the best before any move
    bool complete = false;  // every move was looked at
    std::vector<float> bests;

    // Starts the memo of a search of `at` from the best `startBest`.
    void begin(uint64_t at, float startBest)
    {
        position = at;
        start = startBest;
        complete = false;
        bests.clear();
    }

    // The value the search of `at` returns with this beta, when the memo knows it.
    bool answer(uint64_t at, float beta, float& value) const
    {
        if (at == 0 || at != position)
            return false;
        for (float best : bests) {
            if (best >= beta) {
                value = best;
                return true;
            }
        }
        if (!complete)
            return false;
        value = bests.empty() ? start : bests.back();
        return true;
    }
};

} // namespace verda
