#pragma once

#include "world/ai/SettledStep.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace verda {

// The last sharing of each planet that several races may hold, from one model ply: who may
// be there, their sizes and incoming wood before, their sizes after. The positions a ply
// holds one after another share out most planets from the same inputs.
struct SharingMemo {
    std::vector<uint64_t> here; // per planet; 0 for none yet
    std::vector<float> size;    // per entry: before the sharing
    std::vector<float> inflow;
    std::vector<float> shared;  // per entry: after it
};

// What every move from one model ply has in common: which races may have a tree on each
// planet, and what each tree makes in the model step that follows the move. Only the one or
// two entries a move changes need their production worked out again.
struct StepBase {
    bool ready = false; // false once the ply's entries change
    float dt = 0.0f;
    // A number of its own each time the step is worked out: while it stays, the ply holds
    // the same position.
    uint64_t serial = 0;
    // The serial of the ply below when this ply was made from it by waiting, else 0.
    uint64_t waitedFrom = 0;
    bool occupantsKnown = false;      // left by the step that made the ply
    std::vector<uint64_t> occupants;  // per planet: bit r when race r's size or avail is >= 0
    std::vector<std::size_t> occupied; // the planets with occupants, in index order
    std::vector<float> outflow;       // per entry: sent along each of its links
    std::vector<float> inflow;        // per entry: kept by the tree itself
    // The entries with wood, whose production was last worked out from this wood (NaN for
    // none) and these links, in a step of producedDt: kept over the positions the ply holds.
    std::vector<std::size_t> produced;
    std::vector<float> producedAvail;
    std::vector<int32_t> producedLinks;
    float producedDt = 0.0f;
    SharingMemo sharings; // of the steps from this ply, waiting's included
    // The step as waiting leaves it, for the last ply (worked out when it first needs it).
    SettledStep settled;
};

} // namespace verda
