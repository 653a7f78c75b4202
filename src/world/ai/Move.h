#pragma once

#include <cstdint>

namespace verda {

enum AIMoveKind {
    MoveWait = 0,
    MoveLink = 1,
    MoveWithdraw = 2,
};

// What one race does next: wait, start a link from one planet to another, or withdraw one.
struct Move {
    int32_t kind = MoveWait;
    int32_t from = -1;     // planet index
    int32_t to = -1;       // planet index
    float distance = 0.0f; // a link's reach distance
    int32_t record = 0;    // a withdrawal's link, counted from the first link of its model ply

    bool operator==(const Move& other) const
    {
        return kind == other.kind && from == other.from && to == other.to && distance == other.distance &&
               record == other.record;
    }
};

} // namespace verda
