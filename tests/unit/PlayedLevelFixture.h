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
        world.ai().setClocks({[this] { return gameTime; }, [this] { return gameTime; }});
        ASSERT_TRUE(world.loadLevelText(text.c_str()));
        world.ai().add(new AIPlayer(0));
        while (world.state() == WorldPlaying && gameTime < at.milliseconds) {
            gameTime += World::StepMilliseconds;
            world.update(World::StepMilliseconds);
            world.ai().waitForSearches();
        }
        ASSERT_EQ(world.state(), WorldPlaying) << "the level ended before the position";
        world.ai().suspend();
    }

    uint32_t gameTime = 0;
};

} // namespace verda
