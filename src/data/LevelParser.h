#pragma once

#include "core/Vec2.h"
#include "data/JSONParser.h"

#include <array>
#include <cstdint>
#include <vector>

namespace verda {

class Planet;
class World;

// Turns a level file into the level's objects: each race, planet, star, black hole,
// wormhole, exit and worm is created as soon as its object closes, a planet with its start
// trees. When the parser is destroyed it writes the level-wide values (zoom, camera,
// rotation, central star, background stars) into the world, whether the parse succeeded or
// not. The world's level bounds must be computed before that.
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

    explicit LevelParser(World* world);
    ~LevelParser() override;

protected:
    bool objectBegin(const std::string& name) override;
    bool objectEnd(const Entry& closing) override;
    bool arrayBegin(const std::string& name) override;
    bool arrayEnd(const Entry& closing) override;
    bool value(const std::string& name, const JSONValue& value) override;

private:
    struct StartTree {
        int32_t race;
        float size;
        Vec2 dir;
    };

    bool valueInObject(int32_t code, const std::string& name, const JSONValue& value);
    bool valueInArray(int32_t code, const JSONValue& value);
    bool createObject(int32_t code);
    void plantStartTrees(Planet* planet);
    bool countObject();

    std::vector<int32_t> context;
    std::array<float, 4> color{};
    std::array<float, 4> forestar{};
    float grow = 1.0f;
    float strength = 1.0f;
    float linkGrow = 1.0f;
    Vec2 position;
    Vec2 cameraStart;
    float radius = 0.5f;
    float scale = 0.5f;
    float rich = 1.0f;
    float rotate = 0.0f;
    int32_t id = 0;
    int32_t race = 0;
    int32_t length = 5;
    int32_t starfield = 100;
    float size = 0.0f;
    Vec2 dir;
    std::vector<StartTree> startTrees;
    int32_t count = 0;
    World* world;
    int objectCount = 0;
    int startTreeCount = 0;
};

} // namespace verda
