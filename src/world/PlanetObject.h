#pragma once

#include "world/Geometry.h"

#include <vector>

namespace verda {

class Planet;
class WormholeOut;

// Everything a level places in space. Every object is an obstacle of its radius for
// growing links and worms; the drawing shows each kind but the plain one, which is the
// invisible obstacle of a level's central star.
class PlanetObject {
public:
    // Appends the object to `planetObjects`.
    PlanetObject(Vec2 position, float radius);
    virtual ~PlanetObject() = default;
    PlanetObject(const PlanetObject&) = delete;
    PlanetObject& operator=(const PlanetObject&) = delete;

    Vec2 position;
    float radius;
    float phase;          // drawing variation, 0.0298 .. 9.947
    bool visible = false; // written by the drawing: on screen in the last frame
};

class Star : public PlanetObject {
public:
    Star(Vec2 position, const Color& color, float radius);
    Color color;
};

class BlackHole : public PlanetObject {
public:
    BlackHole(Vec2 position, float radius);
};

class WormholeOut : public PlanetObject {
public:
    WormholeOut(Vec2 position, int id, float radius);
    int id;
};

// A wormhole entrance: whatever enters it leaves at its exit.
class Wormhole : public PlanetObject {
public:
    Wormhole(Vec2 position, int target, float radius);
    int target;                   // id of its exit
    WormholeOut* exit = nullptr;  // null until paired
    float length = 1000000000.0f; // entrance to exit, once paired
    // Scratch of the route search.
    float routeDistance = 0.0f;
    Wormhole* routePrevious = nullptr;
    bool routeSettled = false;
};

// Every object of the level in construction order; owned.
extern std::vector<PlanetObject*> planetObjects;
extern std::vector<Planet*> planets;
extern std::vector<Star*> stars;
extern std::vector<BlackHole*> blackHoles;
extern std::vector<Wormhole*> wormholes;
extern std::vector<WormholeOut*> wormholeOuts;

// Pairs each entrance with the first exit of its target id; entrances without one go.
void pairWormholes();
// The last wormhole of the shortest way between two points, or null when going straight
// is as short. The route is read backward through routePrevious.
Wormhole* findWormholeRoute(Vec2 from, Vec2 to);
// Length of the way from one point to another, through wormholes where shorter.
float shortestDistance(Vec2 from, Vec2 to);
// Fills every planet's table of the planets a link from it can reach.
void buildReachTables();
// Destroys every object from the back and empties all the lists.
void clearPlanetObjects();

} // namespace verda
