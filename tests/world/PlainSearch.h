#pragma once

#include "world/ai/AIPlayer.h"

#include <vector>

namespace verda {

// The computer's search written the plain way, for comparison with the game's fast one: every
// position is a full copy, every model step is worked out from scratch over every entry and
// link, and nothing is remembered between positions. It reads the world itself, as the game's
// snapshot does, and must find the same values to the last bit.
class PlainSearch {
public:
    // One model position: per entry (planet × races + race) the tree's size (negative = none),
    // the wood it may still spend and its link count; and the links.
    struct Position {
        std::vector<float> size;
        std::vector<float> avail;
        std::vector<int32_t> links;
        std::vector<LinkRecord> records;
    };

    // Takes the world's trees and links as they stand, for race `race`.
    explicit PlainSearch(int race);

    // The decision at the top of the search, d plies deep.
    Move decide(int d) const;
    // Negamax with alpha-beta: the position's value for race r to move.
    float search(const Position& at, float alpha, int r, int depth, float beta) const;
    // The position after race r's move and one model step.
    Position after(const Position& at, int r, const Move& move) const;
    // Race r's moves: wait, withdrawals, links.
    std::vector<Move> moves(const Position& at, int r) const;
    // Race r's tree sizes minus everyone else's.
    float evaluate(const Position& at, int r) const;
    // Race r has a tree of positive size.
    bool present(const Position& at, int r) const;

    Position root;
    std::vector<float> penalty;  // per entry, 1.0 .. 1.1
    std::vector<char> mayLink;   // per entry

private:
    void step(Position& at) const;
    std::size_t at(int p, int r) const { return static_cast<std::size_t>(p) * raceTotal + r; }

    int race;
    int planetTotal;
    int raceTotal;
};

} // namespace verda
