#pragma once

#include "device/MeshBuffer.h"
#include "world/Geometry.h"

#include <vector>

namespace verda {

class Planet;
class PlanetObject;
class Race;
class Tree;

enum LinkState {
    LinkGrowing = 0,
    LinkConnected = 1,
    LinkWithdrawing = 2,
    LinkSevered = 3,
    LinkDead = 4,
};

// One stretch of a planned route: to a wormhole entrance, or the last one to the landing
// point on the target planet.
struct LinkLeg {
    Vec2 from;
    Vec2 to;
    PlanetObject* object; // the wormhole entered at `to`, or the target planet
};

// A piece of the grown polyline; a link starts a new one at every wormhole exit.
struct LinkSegment {
    // The drawing's shared index buffer addresses this many points; a leg that needs more
    // continues in a further segment.
    static constexpr int MaxPoints = 30000;

    explicit LinkSegment(int legIndex) : leg(legIndex) {}
    LinkSegment(const LinkSegment&) = delete;
    LinkSegment& operator=(const LinkSegment&) = delete;

    // Appends a point and widens the bounds over it.
    void append(Vec2 point);
    // Bounds over the points as they are now.
    void recomputeBounds();

    std::vector<Vec2> points; // in growing order
    std::vector<MeshVertex> vertices; // the drawing's upload scratch
    Bounds bounds;
    float length = 0.0f;
    int boundsPointCount = 0;  // point count when the bounds were last made to fit
    int uploadedPointCount = 0; // points the drawing has already uploaded
    int leg;                   // the leg of the route this segment grew along
    MeshBuffer vertexBuffer;
};

// A line of wood from a tree's foot across space to another planet. Owned by the tree whose
// outgoing list holds it, or by `severedPieces` once cut off without a tree at its far end;
// every link is also listed in `links`.
class Link {
public:
    // A new growing link from a tree to a planet, with its route planned.
    Link(Tree* source, Planet* target);
    // A piece of a cut link: withdrawing into the tree that adopts it, or severed (no tree).
    Link(Race* race, Tree* source, LinkState state);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // One step of growth along the route; arrives, or steers on round the objects.
    void grow(float step);
    // Retracts the growing end by a length.
    void shrink(float step);
    // Stops targeting: gives up the landing point and leaves the target tree.
    void withdraw();
    // Records the whole planned length on both planets: the tree could not pay for it.
    void reportAbandoned();
    // Cuts between point `point` of segment `segment` and the rest; the far part retracts on
    // its own. False for a piece or out-of-range indices.
    bool cut(int segment, int point);
    // Length of the whole route: grown segments, then the rest of the way.
    float routeLength() const;

    Planet* target = nullptr;
    Tree* source = nullptr;
    Tree* targetTree = nullptr;
    Race* race;
    Vec2 heading;
    Vec2 tip;
    int connectedSteps = 0;
    float plannedLength = 0.0f;
    float length = 0.0f;
    std::vector<LinkLeg> legs;
    std::vector<LinkSegment*> segments; // owned
    int state = LinkGrowing;

private:
    void planRoute(Vec2 start);
    void startSegment(int legIndex);
    void arrive();
};

// Every link of the level, pieces included; not owned.
extern std::vector<Link*> links;
// Cut-off pieces without a tree, retracting until they are gone; owned.
extern std::vector<Link*> severedPieces;
// The slow wobble shared by all growing links, 0 .. 2 pi; 0 at start.
extern float linkWobblePhase;

// Retracts every severed piece by 0.05 and destroys the spent ones; their wood is lost.
void retractSeveredPieces();
void clearSeveredPieces();

// Called for the first point of a link found near a point; false stops the search.
using LinkHitCallback = bool (*)(Link& link, int segment, int point, void* context);
// Visits each link (those existing at the start) with at most one point within radius.
void forEachLinkNear(Vec2 point, float radius, LinkHitCallback callback, void* context);

} // namespace verda
