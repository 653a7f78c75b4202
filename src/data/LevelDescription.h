#pragma once

#include "core/Color.h"
#include "core/Vec2.h"

#include <array>
#include <cstdint>
#include <vector>

namespace verda {

// A level as its file describes it, before any of it exists: the races, every object in the
// order the file lists it, and the values of the level as a whole. The world builds the level
// from it.
struct LevelDescription {
    struct Race {
        Color color{1.0f, 1.0f, 1.0f, 1.0f};
        float grow = 1.0f;
        float strength = 1.0f;
        float linkGrow = 1.0f;
    };

    // A tree a planet starts with.
    struct StartTree {
        int32_t race = 0;
        // Of the planet's capacity; a planet's start trees together take at most all of it.
        float share = 0.0f;
        // Where on the rim it stands: its first dirGiven coordinates as the file gives them, the
        // others those of a random direction.
        Vec2 dir;
        int32_t dirGiven = 0;
        // Only races listed above the planet plant trees there.
        bool planted = false;
    };

    enum class Kind {
        Planet,
        BlackHole,
        Star,
        Wormhole,
        WormholeOut,
        Worm,
    };

    // A planet, star, black hole, wormhole, exit or worm, with the keys its kind reads.
    struct Object {
        Kind kind = Kind::Planet;
        Vec2 position;
        float radius = 0.5f;
        float rich = 1.0f;                  // planets
        Color color{0.75f, 0.5f, 0.1f, 1.0f}; // stars
        int32_t id = 0;                     // a wormhole's target, an exit's id
        int32_t length = 5;                 // worms
        std::vector<StartTree> trees;       // planets
    };

    // How the level is first seen, and its central star, as the file gives them.
    struct LevelWide {
        float scale = 0.5f;  // the start zoom
        Vec2 camera;         // the point the view starts on
        float rotate = 0.0f; // radians per second the view turns
        std::array<float, 4> forestar{}; // the central star: red, green, blue, size (0: none)
        int32_t starfield = 100;         // background stars
    };

    std::vector<Race> races;
    std::vector<Object> objects;
    LevelWide wide;
};

} // namespace verda
