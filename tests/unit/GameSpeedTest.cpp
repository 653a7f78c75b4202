// Fast-forward: the speeds the player steps through, the game time a frame plays at each, what
// follows game time and what keeps the frames' clock, and the computer opponent at x2 and x4.
#include "FakeClock.h"
#include "WorldChapterFixture.h"

#include "play/GameSpeed.h"
#include "world/ai/AIPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace verda {
namespace {

TEST(GameSpeed, StepsThroughOneTwoFourAndBack)
{
    GameSpeed speed;
    std::vector<int> seen;
    for (int press = 0; press < 5; ++press) {
        seen.push_back(speed.factor());
        speed.cycle();
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 1, 2}));
    speed.reset();
    EXPECT_EQ(speed.factor(), 1);
}

class FastForwardTest : public WorldChapterFixture {};

struct SpeedFrameCase {
    int factor;
    int carriedIn;
    int dt;
    int steps;
    int carriedOut;
    // What the view's rotation and the title's fade follow: each round's game time as the
    // simulation hands it back, its remainder carried in included, as in a frame at x1.
    int followed;
};

// A frame at x2 or x4 plays two or four rounds of its time, each as a frame at x1: its fixed
// steps, the remainder carried to the next, the view's rotation and the title's fade.
TEST_F(FastForwardTest, FrameRunsTheSpeedsWorthOfSteps)
{
    const SpeedFrameCase cases[] = {
        {1, 0, 20, 1, 0, 20},   {2, 0, 20, 2, 0, 40},    {4, 0, 20, 4, 0, 80}, {2, 10, 35, 4, 0, 85},
        {4, 5, 35, 7, 5, 170}, {4, 0, 150, 30, 0, 620}, {2, 0, 5, 0, 10, 0},  {4, 19, 1, 1, 3, 20},
    };
    for (const SpeedFrameCase& c : cases) {
        ASSERT_TRUE(loadFixture("duel.level"));
        while (world.speed().factor() != 1)
            world.speed().cycle();
        world.update((c.carriedIn - world.stepRemainder() + 20) % 20);
        ASSERT_EQ(world.stepRemainder(), c.carriedIn);
        while (world.speed().factor() != c.factor)
            world.speed().cycle();
        const uint64_t steps = world.stepsRun();
        const float rotation = world.rotation();
        const float alpha = world.titleColor()[3];

        world.update(c.dt);
        const std::string what = "x" + std::to_string(c.factor) + ", " + std::to_string(c.carriedIn) + " ms carried in, "
                                 + std::to_string(c.dt) + " ms frame";
        EXPECT_EQ(world.stepsRun() - steps, static_cast<uint64_t>(c.steps)) << what;
        EXPECT_EQ(world.stepRemainder(), c.carriedOut) << what;
        EXPECT_NEAR(world.rotation() - rotation, c.followed * 0.001f * 0.5f, 1e-5f) << what;
        EXPECT_NEAR(alpha - world.titleColor()[3], c.followed * 0.00025f, 1e-5f) << what;
    }
}

TEST_F(FastForwardTest, FKeyStepsTheSpeedAndANewLevelStartsAtOne)
{
    world.setLevelSource([this](const std::string& entry, std::string& text) {
        text = fixture("duel.level");
        return entry == "assets/levels/level.3";
    });
    ASSERT_TRUE(world.startLevel(3));
    world.keyDown('F');
    world.keyDown('F');
    EXPECT_EQ(world.speed().factor(), 4);
    // A pause and its end keep the speed; only a new level brings it back to x1.
    world.keyDown(27);
    world.enter();
    EXPECT_EQ(world.state(), WorldPlaying);
    EXPECT_EQ(world.speed().factor(), 4);
    ASSERT_TRUE(world.startLevel(3));
    EXPECT_EQ(world.speed().factor(), 1);
}

// The opponent is ticked after each round of a frame, so in a second of game time it makes
// as many decisions at x4 as at x1, each with its thinking budget on the frames' clock; the
// game clock it acts by runs as fast as the speed, and on when the speed drops.
TEST_F(FastForwardTest, OpponentDecidesAsOftenPerGameSecondAtEverySpeed)
{
    test::FakeClock::time = 10000;
    world.setClock(test::FakeClock::read);
    const auto decisionsIn = [this](int factor, int frames) {
        EXPECT_TRUE(loadFixture("brisk.level"));
        world.ai().setClocks(world.opponentClocks());
        while (world.speed().factor() != factor)
            world.speed().cycle();
        world.ai().keepDecisionTimes(true);
        world.ai().takeDecisionTimes();
        const AIClocks clocks = world.opponentClocks();
        const uint32_t gameStart = clocks.game();
        const uint32_t searchStart = clocks.search();
        for (int frame = 0; frame < frames; ++frame) {
            test::FakeClock::time += 20;
            world.update(20);
        }
        const uint32_t framesTime = 20u * static_cast<uint32_t>(frames);
        EXPECT_EQ(clocks.game() - gameStart, framesTime * static_cast<uint32_t>(factor)) << "x" << factor;
        EXPECT_EQ(clocks.search() - searchStart, framesTime) << "x" << factor;
        return world.ai().takeDecisionTimes().size();
    };
    // Four seconds of game time each.
    const std::size_t atOne = decisionsIn(1, 200);
    EXPECT_GT(atOne, 0u);
    EXPECT_EQ(decisionsIn(2, 100), atOne);
    EXPECT_EQ(decisionsIn(4, 50), atOne);

    // Back to x1 from x4, the game clock goes on from where x4 left it.
    const AIClocks clocks = world.opponentClocks();
    const uint32_t before = clocks.game();
    world.speed().cycle();
    ASSERT_EQ(world.speed().factor(), 1);
    test::FakeClock::time += 20;
    world.update(20);
    EXPECT_EQ(clocks.game() - before, 20u);
}

} // namespace
} // namespace verda
