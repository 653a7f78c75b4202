#pragma once

#include "world/ai/AIPlayer.h"

#include <cstddef>

namespace verda {

// Race r's moves at the player's current model ply, one at a time in generateMoves' order
// (wait, withdraw a link that has carried wood for a while, link a tree to a planet in reach
// that it can pay for), so that a search cut off after a few moves has not made the others.
// Only one cursor may exist at a time: it marks the race's links in the player's `linked`
// table.
class AIPlayer::MoveCursor {
public:
    MoveCursor(const AIPlayer& player, int r);
    ~MoveCursor();
    MoveCursor(const MoveCursor&) = delete;
    MoveCursor& operator=(const MoveCursor&) = delete;
    // The next move; false when there are no more.
    bool next(Move& move);

private:
    enum Phase { Waiting, Withdrawing, Linking, Done };
    bool nextLink(Move& move);
    // Sets (or clears) in `linked` every pair of planets that the race links at this ply.
    void markLinks(char mark) const;
    // The longest link between planet j and planet q that the race had to give up, or -1.
    float abandonedLength(std::size_t j, int32_t q) const;

    const AIPlayer& player;
    const LevelFacts& facts;
    int r;
    Phase phase = Waiting;
    std::size_t link = 0;    // the next link of the ply to look at
    bool walking = false;    // a planet's reach list is walked:
    std::size_t planet = 0;  // ... this planet's
    std::size_t target = 0;  // the next entry of that list
    float avail = 0.0f;      // the wood of the race's tree there
    bool gaveUpAny = false;  // any link given up from there
    bool marked = false;
};

} // namespace verda
