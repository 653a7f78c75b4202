#pragma once

#include "world/ai/AIPlayer.h"
#include "world/ai/RootBests.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace verda {

// One player's decision with the root's moves shared by two threads: the player searches some,
// a helper copy of it (made on the first shared decision, given each new root) the others.
// Only where the 2 s budget cannot cut a search, because its clock stands still during one
// (the synchronous AI of verda-sim --deterministic): the budget then never runs out, and the
// decision is the one a single thread makes. Never in the game, whose opponent has one worker
// beside the drawing.
//
// For a caller that keeps two threads busy with it and other work: begin first, on one
// thread; then search for the player's own part and for its helper's, one on each thread,
// side by side or one after the other (a part that comes late finds fewer moves left, or
// none); then end, once both have returned, for the move.
class SharedRoot {
public:
    explicit SharedRoot(AIPlayer& player);
    ~SharedRoot();
    SharedRoot(const SharedRoot&) = delete;
    SharedRoot& operator=(const SharedRoot&) = delete;

    // The root's moves for a search d plies deep, from the player's snapshot.
    void begin(int d);
    // Searches the player's own part of the root's moves, or its helper's.
    void search(bool helper);
    // The decision, once both parts have been searched.
    Move end() const;
    // All three on this thread and one more.
    Move decide(int d);

private:
    AIPlayer& player;
    std::unique_ptr<AIPlayer> helper;
    // The root's moves, handed out one at a time to the player and its helper, and what
    // each part found.
    std::vector<Move> moves;
    int depth = 0;
    uint32_t t0 = 0;
    bool helped = false; // more than one move: the helper follows the root
    std::atomic<std::size_t> next{0};
    RootBests bests;
    AIPlayer::RootChoice ownChoice;
    AIPlayer::RootChoice helperChoice;
};

} // namespace verda
