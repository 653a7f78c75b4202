// Fast-forward: the speeds the player steps through, the game time a frame plays at each, what
// follows game time and what keeps the frames' clock, and the computer opponent at x4.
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

// The game clock runs with the frames' clock at x1 and as much faster as the speed says, and
// never back when the speed drops.
TEST(GameSpeed, GameClockRunsAtTheSpeedAndNeverBack)
{
    const struct {
        int factor;
        int dt;
        int gameTime;
    } frames[] = {
        {1, 20, 20}, {2, 20, 40}, {4, 35, 140}, {4, 0, 0}, {1, 150, 150}, {4, 20, 80},
    };
    GameSpeed speed;
    uint32_t framesClock = 5000;
    uint32_t gameClock = speed.clock(framesClock);
    EXPECT_EQ(gameClock, framesClock);
    for (const auto& f : frames) {
        while (speed.factor() != f.factor)
            speed.cycle();
        EXPECT_EQ(speed.frameGameTime(f.dt), f.gameTime) << "x" << speed.factor() << ", " << f.dt << " ms";
        framesClock += static_cast<uint32_t>(f.dt);
        EXPECT_EQ(speed.clock(framesClock) - gameClock, static_cast<uint32_t>(f.gameTime));
        gameClock = speed.clock(framesClock);
    }
    speed.reset();
    EXPECT_EQ(speed.clock(framesClock), gameClock);
}

class FastForwardTest : public WorldChapterFixture {};

struct SpeedFrameCase {
    int factor;
    int carriedIn;
    int dt;
    int steps;
    int carriedOut;
};

// The simulation runs the speed's worth of fixed steps per frame, carrying the remainder in
// game time; the view's rotation and the title's fade follow game time.
TEST_F(FastForwardTest, FrameRunsTheSpeedsWorthOfSteps)
{
    const SpeedFrameCase cases[] = {
        {1, 0, 20, 1, 0}, {2, 0, 20, 2, 0}, {4, 0, 20, 4, 0}, {2, 10, 35, 4, 0}, {4, 5, 35, 7, 5},
        {4, 0, 150, 30, 0}, {2, 0, 5, 0, 10}, {4, 19, 1, 1, 3},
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
        const int total = c.steps > 0 ? c.carriedIn + c.factor * c.dt : 0;
        EXPECT_NEAR(world.rotation() - rotation, total * 0.001f * 0.5f, 1e-5f) << what;
        EXPECT_NEAR(alpha - world.titleColor()[3], total * 0.00025f, 1e-5f) << what;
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

// The opponent is ticked once a frame whatever the speed, so it makes as many decisions per
// frame at x4 as at x1, each with its thinking budget on the frames' clock; the game clock it
// acts by runs four times as fast.
TEST_F(FastForwardTest, OpponentTicksOnceAFrameOnTheGameClock)
{
    test::FakeClock::time = 10000;
    world.setClock(test::FakeClock::read);
    const auto decisionsIn = [this](int factor) {
        EXPECT_TRUE(loadFixture("brisk.level"));
        world.ai().setClocks(world.opponentClocks());
        while (world.speed().factor() != factor)
            world.speed().cycle();
        world.ai().keepDecisionTimes(true);
        world.ai().takeDecisionTimes();
        const AIClocks clocks = world.opponentClocks();
        const uint32_t gameStart = clocks.game();
        const uint32_t searchStart = clocks.search();
        for (int frame = 0; frame < 50; ++frame) {
            test::FakeClock::time += 20;
            world.update(20);
        }
        EXPECT_EQ(clocks.game() - gameStart, 1000u * static_cast<uint32_t>(factor)) << "x" << factor;
        EXPECT_EQ(clocks.search() - searchStart, 1000u) << "x" << factor;
        return world.ai().takeDecisionTimes().size();
    };
    const std::size_t atOne = decisionsIn(1);
    EXPECT_GT(atOne, 0u);
    EXPECT_EQ(decisionsIn(4), atOne);
}

} // namespace
} // namespace verda
