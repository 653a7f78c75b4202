#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace verda {

class Planet;
class Race;

// How the model lays out its entries, one for each race on each planet: race r on planet p is
// entry p × races + r.
struct EntryLayout {
    EntryLayout(std::size_t planetCount, std::size_t raceCount);

    // The entry of race r on planet p, and the same for the planet and race numbers that
    // moves and links hold.
    std::size_t entry(std::size_t p, std::size_t r) const { return p * races + r; }
    std::size_t entryOf(int32_t planet, int32_t race) const
    {
        return entry(static_cast<std::size_t>(planet), static_cast<std::size_t>(race));
    }
    // Whether a planet number (of a move or a link) names a planet of the level.
    bool isPlanet(int32_t planet) const { return planet >= 0 && static_cast<std::size_t>(planet) < planets; }
    // The planet and the race of an entry.
    std::size_t planetOf(std::size_t i) const { return static_cast<std::size_t>(entryPlanet[i]); }
    std::size_t raceOf(std::size_t i) const { return i - planetOf(i) * races; }

    std::size_t planets;
    std::size_t races;
    std::size_t stride; // planets × races: the entries of one model ply
    // Per entry: its planet, so that finding it takes no division.
    std::vector<int32_t> entryPlanet;
};

// The level as the computer's model reads it: its planets and races, copied when a player is
// built (right after the reach tables) and never changed during play, so that the worker
// reads these and never the world's own.
struct LevelFacts : EntryLayout {
    // A planet in reach of another, and how far it is.
    struct Reach {
        int32_t planet;
        float distance;
    };

    LevelFacts(const std::vector<Planet*>& planetList, const std::vector<Race*>& raceList);

    // Per planet.
    std::vector<float> capacity;
    std::vector<float> rich;
    std::vector<std::vector<Reach>> reach;
    std::vector<float> nearest; // the shortest reach distance (infinity for none)
    // Per race.
    std::vector<float> grow;
    std::vector<float> weakness;
};

} // namespace verda
