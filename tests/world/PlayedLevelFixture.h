#pragma once

#include "AIFixture.h"
#include "FileContents.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace verda {

// A level of the source tree played part of the way.
struct PlayedPosition {
    const char* level;     // from the source tree
    uint32_t milliseconds; // of game time played before the position is taken
};

// A float's bits, so that values compare to the last bit (and a NaN equals itself).
inline uint32_t floatBits(float value)
{
    uint32_t b;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

// Positions the computer reached on its own: a level played with the computer on every side,
// as verda-sim plays it, and stopped at a game time.
class PlayedLevelFixture : public AIFixture {
protected:
    // Plays a level up to a game time; the computer's searches then stop.
    void playTo(const PlayedPosition& at)
    {
        const std::string text = test::readFile(std::string(VERDA_FIXTURES) + "/../../" + at.level);
        ASSERT_FALSE(text.empty()) << "level missing";
        resetRand();
        linkWobblePhase = 0.0f;
        simulation.ai().setClocks({[this] { return gameTime; }, [this] { return gameTime; }});
        ASSERT_TRUE(simulation.loadLevelText(text.c_str()));
        simulation.ai().add(new AIPlayer(0));
        while (simulation.result() == LevelResult::Undecided && gameTime < at.milliseconds) {
            gameTime += Simulation::StepMilliseconds;
            simulation.advance(Simulation::StepMilliseconds);
            simulation.ai().waitForSearches();
        }
        ASSERT_EQ(simulation.result(), LevelResult::Undecided) << "the level ended before the position";
        simulation.ai().suspend();
    }

    uint32_t gameTime = 0;
};

} // namespace verda
