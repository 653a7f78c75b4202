#pragma once

#include "FakeClock.h"
#include "FileContents.h"

#include "core/Random.h"
#include "world/Link.h"
#include "world/Planet.h"
#include "world/Race.h"
#include "world/Tree.h"
#include "world/World.h"
#include "world/Worm.h"

#include <gtest/gtest.h>

#include <string>

namespace verda {

// A world over an empty level, with the game's random sequence and the links' shared wobble
// restarted. Objects a test builds by hand join the process-wide lists; the world clears
// them with the level at the end.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetRand();
        linkWobblePhase = 0.0f;
        world.clearLevel();
        // The computer plays on the test's own thread, against a clock that stands still,
        // so a level plays out the same every time.
        world.ai().setSynchronous(true);
        world.ai().setClocks({test::stillClock, test::stillClock});
    }
    void TearDown() override { world.clearLevel(); }

    static Race* addRace(float strength = 1.0f, float grow = 1.0f, float linkGrow = 1.0f)
    {
        return new Race({1.0f, 1.0f, 1.0f, 1.0f}, grow, 1.0f / strength, linkGrow);
    }
    static Planet* addPlanet(Vec2 position, float radius, float rich = 1.0f)
    {
        return new Planet(position, radius, rich);
    }
    // Grows a fresh link step by step until it arrives (or gives up after many steps).
    static Link* connect(Tree* from, Planet* to)
    {
        if (!from->startLink(to))
            return nullptr;
        Link* link = from->outgoing.back();
        for (int step = 0; step < 100000 && link->state == LinkGrowing; ++step)
            link->grow(from->race->linkGrow * 0.015f);
        return link;
    }

    static std::string fixture(const std::string& name)
    {
        return test::readFile(std::string(VERDA_FIXTURES) + "/levels/" + name);
    }
    bool loadFixture(const std::string& name) { return world.loadLevelText(fixture(name).c_str()); }

    World world;
};

} // namespace verda
