#pragma once

#include "world/ai/ModelPlies.h"

#include <cstddef>

namespace verda {

// What a move changes in the model ply it is made from: the entries of its source and of a
// target that gains a tree, with their production in the step after the move, and one link
// added or removed.
struct MoveChange {
    int count = 0;
    std::size_t at[2];
    SimEntry value[2];
    float outflow[2];
    float inflow[2];
    bool adds = false;
    LinkRecord added; // appended after the ply's links
    bool removes = false;
    std::size_t removed = 0; // counted from the ply's first link; the last takes its place

    void change(std::size_t i, const SimEntry& e)
    {
        at[count] = i;
        value[count++] = e;
    }
};

} // namespace verda
