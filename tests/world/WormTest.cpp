/*
 * Checks the worm's shape, colours, growth, movement and biting on a live simulation. WormTest
 * builds worms directly on the stack, while RoamingWormTest loads a small level and takes the worm
 * the loader made. Both share the global worms list, which holds pointers, so a test that builds
 * its own worm takes it off the list again before the worm goes out of scope. Movement tests step
 * the worm by hand with update(20), 20 milliseconds at a time, so results depend on frame counts
 * and not on the clock.
 */
#include "WorldFixture.h"

#include <cmath>

namespace verda {
namespace {

class WormTest : public WorldFixture {};

TEST_F(WormTest, BodyNarrowsToHalfTheHead)
{
    // Lengths below three, even negative ones, still give three segments; larger ones are kept as
    // given.
    struct Case {
        int length;
        int segments;
    } cases[] = {{5, 5}, {4, 4}, {3, 3}, {2, 3}, {-7, 3}, {40, 40}};
    for (const Case& c : cases) {
        Worm worm({1, 2}, c.length);
        ASSERT_EQ(static_cast<int>(worm.segments.size()), c.segments) << c.length;
        EXPECT_FLOAT_EQ(worm.segmentRadius(0), 0.1f);
        EXPECT_NEAR(worm.segmentRadius(c.segments - 1), 0.05f, 1e-6f);
        EXPECT_EQ(worm.segments[0].color, (Color{0.7f, 0.7f, 0.7f, 1.0f}));
        worms.pop_back();
    }
    Worm five({0, 0}, 5);
    // The radii shrink by a constant factor, not a constant amount: halving over four steps gives
    // 0.1 * 0.5^(1/4) = 0.0841 here, where a straight line would give 0.0875.
    EXPECT_NEAR(five.segmentRadius(1), 0.0841f, 1e-4f);
    worms.pop_back();
}

TEST_F(WormTest, BitesTintTheHeadAndEveryThirdGrowsTheBody)
{
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    Worm worm({0, 0}, 5);
    worm.pulse = 42.0f;
    worm.bite(red);
    EXPECT_EQ(worm.bites, 1);
    // A bite mixes 33 % of the bitten colour into 67 % of the old one: red goes from 0.7 to 0.799,
    // green from 0.7 to 0.469.
    EXPECT_FLOAT_EQ(worm.segments[0].color[0], 0.33f + 0.67f * 0.7f);
    EXPECT_FLOAT_EQ(worm.segments[0].color[1], 0.67f * 0.7f);
    EXPECT_EQ(worm.pulse, 0.0f);
    worm.bite(red);
    EXPECT_EQ(worm.segments.size(), 5u);
    // Red is about 0.865 after two bites. The third takes it to 0.910, and blending that with 0.7
    // gives the 0.841 expected in segment 1.
    const Color headBefore = worm.segments[0].color;
    worm.bite(red);
    EXPECT_EQ(worm.bites, 0);
    ASSERT_EQ(worm.segments.size(), 6u);
    // The colours moved one step down the body and the head was tinted twice more.
    EXPECT_FLOAT_EQ(worm.segments[1].color[0], 0.33f * 0.7f + 0.67f * (0.33f + 0.67f * headBefore[0]));
    EXPECT_FLOAT_EQ(worm.segments[5].color[0], 0.7f);
    worms.pop_back();

    // At the full length the third bite adds no segment but still moves the colours one step, so
    // segment 1 is tinted and segment 2 is not.
    Worm longest({0, 0}, Worm::MaxSegments);
    for (int i = 0; i < 3; ++i)
        longest.bite(red);
    EXPECT_EQ(static_cast<int>(longest.segments.size()), Worm::MaxSegments);
    EXPECT_GT(longest.segments[1].color[0], 0.7f);
    EXPECT_FLOAT_EQ(longest.segments[2].color[0], 0.7f);
    worms.pop_back();
}

// Two planets far apart make a roomy level; the worm starts between them.
class RoamingWormTest : public WormTest {
protected:
    void SetUp() override
    {
        WormTest::SetUp();
        // A failed assertion in SetUp keeps the test body from running, so no test sees a null
        // worm.
        ASSERT_TRUE(simulation.loadLevelText("{ races: [{ color: [0.1, 0.9, 0.2] }],"
                                        "  planets: [{ position: [-6, -4], trees: [{ size: 0.5, dir: [1, 0] }] },"
                                        "            { position: [6, 4] }],"
                                        "  worms: [{ position: [0, 0] }] }"));
        worm = worms.at(0);
    }
    Worm* worm = nullptr;
};

TEST_F(RoamingWormTest, HeadMovesHalfAUnitASecondAndTheBodyFollows)
{
    EXPECT_EQ(worm->roam, simulation.levelBounds());
    for (int frame = 0; frame < 200; ++frame) {
        const Vec2 before = worm->segments[0].position;
        worm->update(20);
        const float moved = length(worm->segments[0].position - before);
        // Half a unit a second is 0.01 in 20 ms; the lower bound leaves 6 % for approximate
        // arithmetic.
        ASSERT_GE(moved, 0.0094f) << frame;
        ASSERT_LE(moved, 0.01f + 1e-6f) << frame;
        for (std::size_t i = 1; i < worm->segments.size(); ++i) {
            const float touching = worm->segmentRadius(static_cast<int>(i) - 1) + worm->segmentRadius(static_cast<int>(i));
            ASSERT_LE(length(worm->segments[i].position - worm->segments[i - 1].position), touching + 1e-5f);
        }
    }
    EXPECT_TRUE(worm->bounds.contains(worm->segments.back().position, 0.0f));
}

TEST_F(RoamingWormTest, ObjectsPushTheHeadAside)
{
    const Planet* planet = planets[1];
    worm->segments[0].position = {3.0f, 2.0f};
    float closest = 1000.0f;
    // 30 seconds allow about 15 units of travel, twice the straight way of 7.2 to the target,
    // which leaves time for the detour.
    for (int frame = 0; frame < 1500; ++frame) {
        worm->target = {9.0f, 6.0f}; // straight through the planet
        worm->update(20);
        closest = std::min(closest, length(worm->segments[0].position - planet->position));
    }
    EXPECT_GT(closest, planet->radius);
    EXPECT_GT(worm->segments[0].position.x, 6.0f); // pushed round, never stopped
}

TEST_F(RoamingWormTest, PulseRunsDownTheBodyAndWraps)
{
    worm->pulse = 99.0f;
    worm->update(100);
    // 100 ms add 2.5, and passing 100 takes off 200: 101.5 becomes -98.5.
    EXPECT_FLOAT_EQ(worm->pulse, 99.0f + 2.5f - 200.0f);
}

TEST_F(RoamingWormTest, HeadBitesLinksOnlyAfterMovingATenth)
{
    Tree* tree = planets[0]->trees.at(0);
    ASSERT_TRUE(tree->startLink(planets[1]));
    Link* link = tree->outgoing[0];
    for (int i = 0; i < 100; ++i)
        link->grow(0.015f);
    const Vec2 onLink = link->segments[0]->points[60];
    const Vec2 along = link->segments[0]->points[80] - onLink;
    worm->segments[0].position = onLink;
    worm->lastBite = onLink;
    int frame = 0;
    for (; frame < 30 && link->state == LinkGrowing; ++frame) {
        // The target lies far ahead along the link, so the head stays on it and doesn't arrive
        // early.
        worm->target = onLink + along * 10.0f;
        worm->update(20);
    }
    EXPECT_EQ(link->state, LinkWithdrawing);
    // A tenth of a unit takes 10 steps of 0.01, or 11 when steps are as short as 0.0094.
    EXPECT_GE(frame, 10);
    EXPECT_LE(frame, 11);
    EXPECT_EQ(worm->bites, 1);
    EXPECT_EQ(severedPieces.size(), 1u);
    EXPECT_FLOAT_EQ(worm->segments[0].color[1], 0.33f * 0.9f + 0.67f * 0.7f);
}

// The head bites links that pass within 0.1 of it (the link's distance is measured with the
// approximate square root, up to 6 % short).
TEST_F(RoamingWormTest, HeadBitesLinksWithinATenthOfIt)
{
    Tree* tree = planets[0]->trees.at(0);
    ASSERT_TRUE(tree->startLink(planets[1]));
    Link* link = tree->outgoing[0];
    for (int i = 0; i < 100; ++i)
        link->grow(0.015f);
    const Vec2 onLink = link->segments[0]->points[60];
    const Vec2 along = link->segments[0]->points[70] - onLink;
    const Vec2 across = Vec2{-along.y, along.x} * (1.0f / length(along));
    // The miss has to come first, since a bite ends the link's growth. Even measured 6 % short,
    // 0.115 is still 0.108.
    for (const float gap : {0.115f, 0.085f}) {
        worm->segments[0].position = onLink + across * gap;
        worm->lastBite = onLink + across * 5.0f; // far: the next move bites
        worm->target = worm->segments[0].position + along * 10.0f;
        worm->update(20);
        EXPECT_EQ(link->state, gap < 0.1f ? LinkWithdrawing : LinkGrowing) << gap;
    }
}

TEST_F(WormTest, WormInALevelWithNoRoomStillLoadsAndMoves)
{
    // The planet leaves the worm hardly any space to roam; the position must still not turn into
    // NaN or infinity.
    ASSERT_TRUE(simulation.loadLevelText("{ planets: [{ radius: 0.5 }], worms: [{ position: [0.1, 0.1] }] }"));
    Worm* worm = worms.at(0);
    for (int frame = 0; frame < 50; ++frame)
        worm->update(20);
    EXPECT_TRUE(std::isfinite(worm->segments[0].position.x));
    EXPECT_TRUE(std::isfinite(worm->segments[0].position.y));
}

} // namespace
} // namespace verda
