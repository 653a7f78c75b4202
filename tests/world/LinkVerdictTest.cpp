// The verdict on a drag from one planet onto another comes from the rules that act on the
// release: what it says a tree cannot pay for is what the tree's next step gives up.
#include "WorldFixture.h"

#include "world/LinkVerdict.h"

#include <vector>

namespace verda {
namespace {

class LinkVerdictTest : public WorldFixture {};

// A tree with growing links already, asked for one more: allowed while its wood pays for all of
// them at the next step, refused when the step would give them all up. Started anyway, the
// refused one takes the others down with it.
TEST_F(LinkVerdictTest, NoWoodIsWhatTheNextStepWouldGiveUp)
{
    const struct {
        int growing;         // links on their way already
        float costOverWood;  // what a step of them all with one more costs, over the tree's wood
        LinkVerdict verdict;
    } cases[] = {
        {0, 0.7f, LinkVerdict::Starts}, {0, 1.4f, LinkVerdict::NoWood},
        {2, 0.7f, LinkVerdict::Starts}, {2, 1.4f, LinkVerdict::NoWood},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.growing << " growing, cost " << c.costOverWood << " of the wood");
        simulation.clearLevel();
        Race* race = addRace();
        Planet* home = addPlanet({0, 0}, 0.5f);
        std::vector<Planet*> targets;
        for (int i = 0; i <= c.growing; ++i)
            targets.push_back(addPlanet({2.0f, 1.5f * static_cast<float>(i)}, 0.3f));
        buildReachTables();
        Tree* tree = createTree(race, home, 0.3f, {0, 1});
        // The link's step costs 0.015 x linkGrow: set linkGrow so that all of them cost the share.
        race->linkGrow = c.costOverWood * tree->wood() / (0.015f * static_cast<float>(c.growing + 1));
        for (int i = 0; i < c.growing; ++i)
            ASSERT_TRUE(tree->startLink(targets[static_cast<std::size_t>(i)]));
        Planet* wanted = targets.back();
        EXPECT_EQ(judgeLink(race, home, wanted), c.verdict);

        ASSERT_TRUE(tree->startLink(wanted));
        simulation.step();
        int stillGrowing = 0;
        for (const Link* link : tree->outgoing)
            stillGrowing += link->state == LinkGrowing;
        EXPECT_EQ(stillGrowing, c.verdict == LinkVerdict::Starts ? c.growing + 1 : 0);
        EXPECT_EQ(race->linksGivenUp, c.verdict == LinkVerdict::Starts ? 0 : c.growing + 1);
    }
}

// The link back is looked for first: a planet with only a link arriving can still withdraw
// the link it came by. Beyond the reach table nothing is started, however much wood.
TEST_F(LinkVerdictTest, TheLinkBackComesFirstAndReachBounds)
{
    Race* race = addRace();
    Planet* a = addPlanet({0, 0}, 0.5f);      // room 25
    Planet* b = addPlanet({3, 0}, 0.5f);
    Planet* far = addPlanet({0, 25}, 0.5f);   // 25 away: not below the room
    Planet* near = addPlanet({0, -24.9f}, 0.5f);
    buildReachTables();
    Tree* tree = createTree(race, a, 10.0f, {1, 0});
    ASSERT_TRUE(tree->startLink(b)); // on its way: b has the race's landing point, no tree
    EXPECT_EQ(judgeLink(race, b, a), LinkVerdict::WithdrawsBack);
    EXPECT_EQ(judgeLink(race, b, far), LinkVerdict::NoTree);
    EXPECT_EQ(judgeLink(race, a, far), LinkVerdict::OutOfReach);
    EXPECT_EQ(judgeLink(race, a, near), LinkVerdict::Starts);
    EXPECT_EQ(judgeLink(race, a, a), LinkVerdict::SamePlanet);
    EXPECT_EQ(judgeLink(race, a, b), LinkVerdict::AlreadyGrowing);
}

} // namespace
} // namespace verda
