#pragma once

#include "world/Geometry.h"

#include <vector>

namespace verda {

// One circle of a worm's body; segment 0 is the head.
struct WormSegment {
    Vec2 position;
    Color color;
};

// A creature that roams the level along a smooth random path, keeps clear of every object
// and bites through the links its head passes over. Belongs to no race.
class Worm {
public:
    static constexpr int MaxSegments = 40;

    // Appends the worm to `worms`: length segments (3 when below 4) at the position.
    Worm(Vec2 position, int length);
    Worm(const Worm&) = delete;
    Worm& operator=(const Worm&) = delete;

    // Starts the path inside the area it roams (the level bounds).
    void setup(const Bounds& area);
    // Moves the head, drags the body and bites; dt in milliseconds.
    void update(int dt);
    // Tints the worm with a bitten race's colour; every third bite adds a segment.
    void bite(const Color& color);
    // Radius of segment i's circle.
    float segmentRadius(int i) const;

    std::vector<WormSegment> segments;
    Vec2 target;   // point of the path the head steers to
    Vec2 lastBite; // head position at the last bite check
    int bites = 0;
    float pulse = 0.0f; // glow position along the body, in segment units
    float t = 0.0f;     // parameter on the current path piece
    float step = 0.0f;
    Bounds roam;
    Bounds bounds; // of the body, for drawing
    Vec2 controlPoints[4]; // the current piece runs from [1] to [2]
    Vec2 coefficients[4];  // point(t) = c0 + c1 t + c2 t² + c3 t³

private:
    bool inside(Vec2 point) const;
    Vec2 randomPoint() const;
    Vec2 pickWaypoint() const;
    Vec2 pickNextWaypoint() const;
    void setupPiece();
    Vec2 nextPathPoint();
    void advanceTarget();
    void moveBody();
};

// The worms of the level; owned.
extern std::vector<Worm*> worms;

void clearWorms();

} // namespace verda
