#pragma once

#include "LevelBuilding.h"

#include "play/World.h"
#include "services/Options.h"

namespace verda {

// The World chapter over an empty level, headless (no game, renderer or window) and playing
// the same every time, on Normal whatever the options of whoever runs the tests; it clears
// what a test built with the level at the end.
class WorldChapterFixture : public LevelBuilding {
protected:
    void SetUp() override
    {
        Options::instance().difficulty = Difficulty::Normal;
        world.clearLevel();
        startOver(world.ai());
    }
    void TearDown() override { world.clearLevel(); }

    bool loadFixture(const std::string& name) { return world.loadLevelText(fixture(name).c_str()); }

    World world;
};

} // namespace verda
