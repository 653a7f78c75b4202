/*
 * Copies the level's planets and races into flat arrays indexed by number, and builds the table
 * that gives each entry's planet. Reach entries become planet numbers, so the facts keep no
 * pointer to a Planet or Race.
 */
#include "world/ai/LevelFacts.h"

#include "world/Planet.h"
#include "world/Race.h"

#include <algorithm>
#include <limits>

namespace verda {

EntryLayout::EntryLayout(std::size_t planetCount, std::size_t raceCount)
    : planets(planetCount), races(raceCount), stride(planetCount * raceCount), entryPlanet(stride)
{
    // With 3 races, entries 0 to 2 get planet 0 and entry 3 gets planet 1. Without races stride is
    // 0, so nothing is divided by zero.
    for (std::size_t i = 0; i < stride; ++i)
        entryPlanet[i] = static_cast<int32_t>(i / races);
}

LevelFacts::LevelFacts(const std::vector<Planet*>& planetList, const std::vector<Race*>& raceList)
    : EntryLayout(planetList.size(), raceList.size())
{
    capacity.reserve(planets);
    rich.reserve(planets);
    reach.resize(planets);
    for (std::size_t p = 0; p < planets; ++p) {
        capacity.push_back(planetList[p]->capacity);
        rich.push_back(planetList[p]->rich);
        float shortest = std::numeric_limits<float>::infinity();
        for (const ReachEntry& entry : planetList[p]->reach) {
            reach[p].push_back({entry.planet->index, entry.distance});
            shortest = std::min(shortest, entry.distance);
        }
        nearest.push_back(shortest);
    }
    for (const Race* r : raceList) {
        grow.push_back(r->grow);
        weakness.push_back(r->weakness);
    }
}

} // namespace verda
