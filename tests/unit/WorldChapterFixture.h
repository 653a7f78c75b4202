#pragma once

#include "LevelBuilding.h"

#include "play/World.h"

namespace verda {

// The World chapter over an empty level, headless (no game, renderer or window) and playing
// the same every time; it clears what a test built with the level at the end.
class WorldChapterFixture : public LevelBuilding {
protected:
    void SetUp() override
    {
        world.clearLevel();
        startOver(world.ai());
    }
    void TearDown() override { world.clearLevel(); }

    bool loadFixture(const std::string& name) { return world.loadLevelText(fixture(name).c_str()); }

    World world;
};

} // namespace verda
