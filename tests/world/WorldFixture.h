#pragma once

#include "LevelBuilding.h"

#include "simulation/Simulation.h"
#include "world/Worm.h"

namespace verda {

// A simulation over an empty level, playing the same every time; it clears what a test built
// with the level at the end.
class WorldFixture : public LevelBuilding {
protected:
    void SetUp() override
    {
        simulation.clearLevel();
        startOver(simulation.ai());
    }
    void TearDown() override { simulation.clearLevel(); }

    bool loadFixture(const std::string& name) { return simulation.loadLevelText(fixture(name).c_str()); }

    Simulation simulation;
};

} // namespace verda
