#pragma once

#include "world/Geometry.h"

#include <vector>

namespace verda {

class Tree;

// How one kind of wood branches: every child segment is childLengthFactor times as long as
// its parent (give or take lengthSpread) and turns by branchAngle (give or take angleSpread).
struct BranchShape {
    float childLengthFactor;
    float lengthSpread;
    float branchAngle;
    float angleSpread;
};

// One side of a level. Index 0 is the player's race; the computer plays every other.
class Race {
public:
    // Appends the race to `races`; its index is its place there.
    Race(const Color& color, float grow, float weakness, float linkGrow);
    ~Race() = default;
    Race(const Race&) = delete;
    Race& operator=(const Race&) = delete;

    // Forgets a tree of this race (the last tree moves into its place).
    void removeTree(Tree* tree);

    std::vector<Tree*> trees; // living trees, not owned; empty means the race has lost
    Color color;
    int index;
    float grow;      // production multiplier
    float weakness;  // 1 / strength: share of a crowded planet's overflow given up
    float linkGrow;  // links grow 0.015 and withdraw 0.05 world units per step times this
    int linksGivenUp = 0; // links its trees gave up because they could not pay for them
    float crownRatio = 4.0f;
    float crownRootLength = 0.2f;
    float rootageRootLength = 0.02f;
    BranchShape crownShape{0.85f, 0.3f, 0.5235988f, 0.3f};
    BranchShape rootageShape{1.5f, 0.2f, 0.5235988f, 0.3f};
};

// The races of the current level, in file order; owned.
extern std::vector<Race*> races;

} // namespace verda
