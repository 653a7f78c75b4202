// The player's production factor, the lever of the difficulty the player chooses and of the
// designers' handicap: it multiplies the `grow` of the player's race as the level is built, so
// that its trees make that much more or less wood and the computer's model of them, copied from
// the races, does too. The other races stay as their level writes them.

#include "AIFixture.h"

#include "world/Race.h"

#include <gtest/gtest.h>

namespace verda {
namespace {

class PlayerProductionTest : public AIFixture {};

constexpr const char* TwoRaces = "{ races: [{ grow: 1.2 }, { grow: 0.9 }],"
                                 "  planets: [{ trees: [{ size: 0.1 }] }, { position: [3, 0], trees: [{ race: 1, size: 0.1 }] }] }";

TEST_F(PlayerProductionTest, MultipliesOnlyThePlayersRaceFromTheNextLevelOn)
{
    for (const float factor : {1.0f, 0.95f, 0.4f, 1.25f}) {
        simulation.setPlayerProduction(factor);
        ASSERT_TRUE(simulation.loadLevelText(TwoRaces)) << factor;
        EXPECT_EQ(races[0]->grow, 1.2f * factor) << factor;
        EXPECT_EQ(races[1]->grow, 0.9f) << "the computer's races as written";

        // One model step of a lone tree with nothing to spend makes 0.5 × grow × rich.
        const auto p = player(1);
        for (int race = 0; race < 2; ++race)
            p->setEntry(race, race, {0.0f, 0.0f, 0});
        p->simulate(0.5f);
        EXPECT_FLOAT_EQ(p->entry(0, 0).size, 0.5f * 1.2f * factor) << "the model sees the player's production";
        EXPECT_FLOAT_EQ(p->entry(1, 1).size, 0.5f * 0.9f) << factor;
    }

    simulation.setPlayerProduction(0.5f);
    EXPECT_EQ(races[0]->grow, 1.2f * 1.25f) << "the level being played keeps its production";
}

} // namespace
} // namespace verda
