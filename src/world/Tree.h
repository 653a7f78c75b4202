#pragma once

#include "world/Branches.h"
#include "world/LinkVerdict.h"

#include <vector>

namespace verda {

class Link;
class Planet;
class Race;

// A tree on a planet: a crown branching out of the planet's rim and a rootage branching into
// it. Every step it makes wood and spends it on itself and on its links. Owned by its
// planet; listed, not owned, by its race.
class Tree {
public:
    // Use createTree, which also places and registers the tree.
    Tree(Race* race, Planet* planet, Vec2 foot, Vec2 up);
    virtual ~Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    // Adds this step's wood to pending, sharing it with the trees its connected links feed.
    void produce();
    // Applies a step's wood: links first, then the crown or the rootage.
    void update(float amount);
    // The first part of an update: connected links count their steps, withdrawing ones
    // retract and give back their wood, spent ones go. Returns amount plus that wood.
    float settleLinks(float amount);
    // Grows straight to a size (start trees).
    void growTo(float size);
    // Crown plus rootage.
    float wood() const { return crown.size() + rootage.size(); }
    // wood() plus the length of every outgoing link.
    float measure() const;
    // Whether the tree's wood and the amount it is about to apply pay for a step of `count`
    // growing links; a tree that cannot gives them all up.
    bool canPayForGrowingLinks(int count, float amount) const;
    // A tree without a crown gives up its links.
    bool crownIsGone() const;
    // After the GPU resources were re-created: every mesh of the tree is rebuilt and every
    // point of its links uploaded again.
    void invalidateGeometry();

    // Link operations (they live with the links).
    // Starts when the tree may link the planet: Starts, or why it may not (SamePlanet,
    // AlreadyGrowing, AlreadyLinked).
    LinkVerdict refusalToLink(const Planet* target) const;
    bool startLink(Planet* target);
    // The outgoing link on its way to, or connected with, a planet; null when there is none.
    Link* linkTo(const Planet* target) const;
    int growingLinks() const;
    bool withdrawLinkTo(Planet* target);
    bool withdrawAllOutgoing();
    bool withdrawAllIncoming();
    // A new withdrawing link owned by this tree, to take over a cut-off piece.
    Link* adoptPiece();
    void removeIncoming(Link* link);
    // Withdraws every outgoing link without a sound; the tree is about to go.
    void withdrawOutgoingSilently();

    float ratio;        // crown-to-rootage size ratio growth keeps
    float size = 0.0f;  // crown + rootage + outgoing links
    float woodSize = 0.0f; // crown + rootage
    float pending = 0.0f;  // wood applied at the next update; may be negative
    float lastGrowth = 0.0f;
    Branches crown;
    Branches rootage;
    Race* race;
    Planet* planet;
    std::vector<Link*> outgoing; // owned
    std::vector<Link*> incoming; // connected links of other trees ending here
    int seed;                    // 1 .. 1000, drawing variation

private:
    void destroyOutgoing(std::size_t index);
    // Withdraws every outgoing link in a state; how many there were.
    int withdrawWhere(int state);
    void spend(float amount);
};

// Plants a tree of a race on a planet at the race's anchor (or a new rim point toward dir)
// and grows it to the given size.
Tree* createTree(Race* race, Planet* planet, float size, Vec2 dir);

} // namespace verda
