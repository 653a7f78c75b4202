#pragma once

#include "device/SoundSource.h"
#include "world/Deformer.h"
#include "world/PlanetObject.h"

#include <vector>

namespace verda {

class Race;
class Tree;

// A planet another one can be linked to, with the length of the shortest way there.
struct ReachEntry {
    Planet* planet;
    float distance;
};

// The longest link between this planet and another that a race had to give up.
struct AbandonedEntry {
    Planet* planet;
    float length;
    Race* race;
};

// Where a race's tree stands on the planet and where its links land.
struct Anchor {
    Race* race;
    Vec2 point;
    int refs;
};

// The ground trees stand on. Its capacity, radius² × 100, is the room its trees share and
// the longest way a link from it may plan.
class Planet : public PlanetObject, public Deformer {
public:
    Planet(Vec2 position, float radius, float rich);
    ~Planet() override;

    // Keeps a point within 0.95 of the radius; true when it moved it.
    bool deform(Vec2& point) const override;
    void addTree(Tree* tree);
    // Forgets a tree that is going: its race's records and one use of its anchor.
    void removeTree(Tree* tree);
    Tree* treeOf(const Race* race) const;
    // The race's rim point here, counting one more use of it.
    Vec2 acquireAnchor(Race* race, Vec2 direction);
    void releaseAnchor(const Race* race);
    const Anchor* anchorOf(const Race* race) const;
    // A point on the rim toward a direction, kept clear of the other anchors where it can.
    Vec2 rimPoint(Vec2 direction) const;
    // Shares the capacity among the trees and applies their growth; one step.
    void update();
    void recordAbandoned(float length, Race* race, Planet* other);
    float abandonedLength(const Race* race, const Planet* other) const;
    // The entry of the reach table for another planet; null when a link from here cannot
    // reach it.
    const ReachEntry* reachTo(const Planet* other) const;
    // Forgets every abandoned-link record of a race here and the mirrored ones elsewhere.
    void dropRace(const Race* race);
    // Plays one of the planet's sounds, only while it is on screen.
    void playSound(int effect);

    int index;
    float capacity;
    float rich;
    std::vector<Tree*> trees; // owned, in planting order
    SoundSource sounds[4];    // newRootlet, outRootlet, weakTree, killTree
    std::vector<ReachEntry> reach;
    std::vector<AbandonedEntry> abandoned;
    std::vector<Anchor> anchors;

private:
    void shareCapacity();
};

} // namespace verda
