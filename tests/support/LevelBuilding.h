#pragma once

#include "FakeClock.h"
#include "FileContents.h"

#include "core/Random.h"
#include "world/ai/AI.h"
#include "world/Link.h"
#include "world/Planet.h"
#include "world/Race.h"
#include "world/Tree.h"

#include <gtest/gtest.h>

#include <string>

namespace verda {

// What the tests of a level need to build one by hand or read one from tests/fixtures/levels.
// Objects built by hand join the process-wide lists, and the fixture's level clears them.
class LevelBuilding : public ::testing::Test {
protected:
    // The game's random sequence and the links' shared wobble restarted, and the computer set
    // to play on the test's own thread against a clock that stands still, so that a level
    // plays out the same every time.
    static void startOver(AI& ai)
    {
        resetRand();
        linkWobblePhase = 0.0f;
        ai.setSynchronous(true);
        ai.setClocks({test::stillClock, test::stillClock});
    }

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
    // The text of a level file of tests/fixtures/levels.
    static std::string fixture(const std::string& name)
    {
        return test::readFile(std::string(VERDA_FIXTURES) + "/levels/" + name);
    }
};

} // namespace verda
