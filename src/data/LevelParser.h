#pragma once

#include "data/JSONParser.h"
#include "data/LevelDescription.h"

#include <cstdint>
#include <vector>

namespace verda {

// Reads a level file into its description: each race, planet, star, black hole, wormhole,
// exit and worm is added as soon as its object closes, a planet with its start trees. What was
// read before a failure stays in the description, the level-wide values among it.
//
//   { races: [{color: [0.2, 0.9, 0.3], grow: 1.0}, {color: [0.9, 0.2, 0.2]}],
//     planets: [{position: [0, 0], radius: 0.6, trees: [{race: 0, size: 0.5}]}],
//     scale: 0.5 }
class LevelParser : public JSONParser {
public:
    // Bounds that keep a level file from exhausting memory or time; a file beyond them
    // fails to load like any unreadable level.
    static constexpr int MaxRaces = 64;
    static constexpr int MaxObjects = 1024;     // planets, stars, black holes, wormholes, exits, worms
    static constexpr int MaxStartTrees = 4096;
    static constexpr int MaxWormLength = 1000;
    static constexpr int MaxStarfield = 100000;
    // The largest number a float key may hold: levels span a few world units, and the
    // squares and sums of numbers this size (a capacity is radius squared times 100) stay
    // far inside a float's range.
    static constexpr float MaxMagnitude = 10000.0f;

    // What each open array holds.
    enum Context : int32_t {
        RacesContext = 0,
        PlanetsContext = 1,
        BlackHolesContext = 2,
        ColorContext = 3,
        PositionContext = 4,     // a position inside an object
        CameraContext = 5,       // the position member of the root
        TreesContext = 6,
        DirContext = 7,
        StarsContext = 8,
        WormholesContext = 9,
        WormholeOutsContext = 10,
        ForestarContext = 11,
        WormsContext = 12,
    };

    // The description is emptied first.
    explicit LevelParser(LevelDescription& description);

protected:
    bool objectBegin(const std::string& name) override;
    bool objectEnd(const Entry& closing) override;
    bool arrayBegin(const std::string& name) override;
    bool arrayEnd(const Entry& closing) override;
    bool value(const std::string& name, const JSONValue& value) override;

private:
    bool valueInObject(int32_t code, const std::string& name, const JSONValue& value);
    bool valueInArray(int32_t code, const JSONValue& value);
    bool addObject(int32_t code);
    bool addSpaceObject(LevelDescription::Kind kind);
    // Makes the planet's start trees shares of it and tells each whether its race is listed.
    void settleStartTrees();

    LevelDescription& level;
    std::vector<int32_t> context;
    // What the race, object or start tree being read has said so far.
    Color color{};
    float grow = 1.0f;
    float strength = 1.0f;
    float linkGrow = 1.0f;
    Vec2 position;
    float radius = 0.5f;
    float rich = 1.0f;
    int32_t id = 0;
    int32_t race = 0;
    int32_t length = 5;
    float size = 0.0f;
    Vec2 dir;
    int32_t dirGiven = 0;
    std::vector<LevelDescription::StartTree> startTrees;
    // Numbers read so far into the number array (or worm) open now.
    int32_t count = 0;
    int objectCount = 0;
    int startTreeCount = 0;
};

} // namespace verda
