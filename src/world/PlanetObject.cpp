/*
 * Keeps the level's global object lists, pairs wormhole entrances with their exits and finds the
 * shortest ways through them. The constructors here put each object into the common list and, for
 * the special kinds, into a list of that kind; clearPlanetObjects deletes through the common list
 * and merely empties the others. pairWormholes has to run before a route search, because the
 * search reads the exit of every entrance, and buildReachTables rests on that search. A search
 * leaves its result in the wormholes' scratch fields, so the next one overwrites the route.
 */
#include "world/PlanetObject.h"

#include "core/Random.h"
#include "world/Planet.h"

#include <algorithm>
#include <cmath>

namespace verda {

std::vector<PlanetObject*> planetObjects;
std::vector<Planet*> planets;
std::vector<Star*> stars;
std::vector<BlackHole*> blackHoles;
std::vector<Wormhole*> wormholes;
std::vector<WormholeOut*> wormholeOuts;

namespace {

constexpr float Unreached = 1000000.0f;

// Fills the item's place with the last element, so nothing has to shift but the order changes. An
// item that is not listed leaves the list alone.
template <typename T>
void swapRemove(std::vector<T*>& list, T* item)
{
    auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end())
        return;
    *found = list.back();
    list.pop_back();
}

} // namespace

PlanetObject::PlanetObject(Vec2 position, float radius)
    : position(position), radius(radius), phase(static_cast<float>(verda::rand() % 1000 + 3) / 100.73f)
{
    planetObjects.push_back(this);
}

Star::Star(Vec2 position, const Color& color, float radius) : PlanetObject(position, radius), color(color)
{
    stars.push_back(this);
}

BlackHole::BlackHole(Vec2 position, float radius) : PlanetObject(position, radius)
{
    blackHoles.push_back(this);
}

WormholeOut::WormholeOut(Vec2 position, int id, float radius) : PlanetObject(position, radius), id(id)
{
    wormholeOuts.push_back(this);
}

Wormhole::Wormhole(Vec2 position, int target, float radius) : PlanetObject(position, radius), target(target)
{
    wormholes.push_back(this);
}

void pairWormholes()
{
    for (std::size_t i = 0; i < wormholes.size();) {
        Wormhole* entrance = wormholes[i];
        auto exit = std::find_if(wormholeOuts.begin(), wormholeOuts.end(),
                                 [entrance](const WormholeOut* out) { return out->id == entrance->target; });
        if (exit != wormholeOuts.end()) {
            entrance->exit = *exit;
            entrance->length = length((*exit)->position - entrance->position);
            ++i;
            continue;
        }
        // An entrance that leads nowhere is dropped; the last one moves here and is
        // examined next.
        wormholes[i] = wormholes.back();
        wormholes.pop_back();
        // The entrance must leave the object list before it is deleted, or clearPlanetObjects
        // would delete it again.
        swapRemove(planetObjects, static_cast<PlanetObject*>(entrance));
        delete entrance;
    }
}

// Dijkstra's search over the entrances: settle the nearest one, then measure again from its exit.
// Going from (0,0) to (100,0) with an entrance at (10,0) and its exit at (90,0), the way costs 10
// + 10 = 20 against 100 direct, so that wormhole is returned.
Wormhole* findWormholeRoute(Vec2 from, Vec2 to)
{
    if (wormholes.empty())
        return nullptr;
    const float direct = length(to - from);
    for (Wormhole* w : wormholes) {
        w->routeDistance = Unreached;
        w->routePrevious = nullptr;
        w->routeSettled = false;
    }
    // Walking to an entrance costs its distance; passing through costs nothing.
    Vec2 point = from;
    float walked = 0.0f;
    Wormhole* current = nullptr;
    bool settledAny = false;
    for (;;) {
        Wormhole* nearest = nullptr;
        for (Wormhole* w : wormholes) {
            if (w->routeSettled)
                continue;
            const float d = walked + length(w->position - point);
            if (d < w->routeDistance) {
                // The previous wormhole is the one whose exit this walk starts from; null marks
                // the first of the route.
                w->routeDistance = d;
                w->routePrevious = current;
            }
            // An entrance as far away as the destination itself cannot shorten the way, so it is
            // never settled.
            if (w->routeDistance < direct && (!nearest || w->routeDistance < nearest->routeDistance))
                nearest = w;
        }
        if (!nearest)
            break;
        nearest->routeSettled = true;
        settledAny = true;
        current = nearest;
        point = nearest->exit->position;
        walked = nearest->routeDistance;
    }
    if (!settledAny)
        return nullptr;
    // Starting from the direct length makes a tie go to the straight way. Unsettled entrances cost
    // at least that much and cannot win.
    float best = direct;
    Wormhole* result = nullptr;
    for (Wormhole* w : wormholes) {
        const float d = w->routeDistance + length(to - w->exit->position);
        if (d < best) {
            best = d;
            result = w;
        }
    }
    return result;
}

float shortestDistance(Vec2 from, Vec2 to)
{
    if (Wormhole* last = findWormholeRoute(from, to))
        return last->routeDistance + length(to - last->exit->position);
    return length(to - from);
}

void buildReachTables()
{
    for (std::size_t a = 0; a < planets.size(); ++a) {
        for (std::size_t b = a + 1; b < planets.size(); ++b) {
            Planet* first = planets[a];
            Planet* second = planets[b];
            // Both directions are searched, since a wormhole only leads from entrance to exit.
            // Even at equal distance the tables can differ: 150 apart with capacities 225 and 100,
            // only the first planet gets an entry.
            const float there = shortestDistance(first->position, second->position);
            if (there < first->capacity)
                first->reach.push_back({second, there});
            const float back = shortestDistance(second->position, first->position);
            if (back < second->capacity)
                second->reach.push_back({first, back});
        }
    }
}

void clearPlanetObjects()
{
    while (!planetObjects.empty()) {
        PlanetObject* object = planetObjects.back();
        planetObjects.pop_back();
        delete object;
    }
    planets.clear();
    stars.clear();
    blackHoles.clear();
    wormholes.clear();
    wormholeOuts.clear();
}

} // namespace verda
