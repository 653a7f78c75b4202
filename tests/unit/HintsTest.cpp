// The tutorial of level 0: its stages, their timer and what completes each, the texts, the
// hint arrow and the praise words, and the level's outcome held back until the last stage.
#include "WorldChapterFixture.h"

#include "app/Game.h"
#include "play/Hints.h"
#include "services/Settings.h"

#include <cstring>
#include <string>

namespace verda {
namespace {

// The player's tree on planet A, planet B empty, the rival far away on a planet of its own.
constexpr const char* Tutorial = "{ races: [{ grow: 1.0 }, { grow: 1.0 }],"
                                 "  planets: [{ position: [-1, 0], radius: 0.3, trees: [{ size: 0.3 }] },"
                                 "            { position: [1, 0], radius: 0.3 },"
                                 "            { position: [4, 0], radius: 0.3, trees: [{ race: 1, size: 0.3 }] }],"
                                 "  scale: 0.5 }";

class HintsTest : public WorldChapterFixture {
protected:
    void SetUp() override
    {
        WorldChapterFixture::SetUp();
        world.useSettings(&progress);
        world.setLevelSource([](const std::string& entry, std::string& text) {
            text = Tutorial;
            return entry == "assets/levels/level.0" || entry == "assets/levels/level.3";
        });
        ASSERT_TRUE(world.startLevel(0));
        world.ai().suspend(); // the rival sits still
        ASSERT_NE(world.hints(), nullptr);
    }

    Hints& hints() { return *world.hints(); }
    Tree* playerTree() { return planets[0]->trees.at(0); }

    // Frames of 20 ms for the given time.
    void play(int milliseconds)
    {
        for (int t = 0; t < milliseconds; t += 20)
            world.update(20);
    }
    // Plays until the transition under way has ended.
    void settle() { play(4000); }
    // Brings the tutorial to a stage, completing the ones before it as a player would.
    void reach(int stage)
    {
        settle();
        if (stage >= 2) {
            world.keyDown(4);
            play(20);
            settle();
        }
        if (stage >= 3) {
            ASSERT_NE(connect(playerTree(), planets[1]), nullptr);
            play(20);
            settle();
        }
        if (stage >= 4) {
            ASSERT_TRUE(playerTree()->withdrawLinkTo(planets[1]));
            play(20);
            settle();
        }
        if (stage >= 5) {
            hints().onRelease();
            settle();
        }
        ASSERT_EQ(hints().stage, stage);
        ASSERT_EQ(hints().targetStage, stage);
    }

    Settings progress{""};
};

// Nothing shows for 3.4 s; then the first text fades in over 0.6 s, worded for the mouse until
// the first touch and for touch from then on.
TEST_F(HintsTest, FirstTextFadesInAfterThreeAndAHalfSeconds)
{
    EXPECT_EQ(hints().text(true).entry, -1);
    play(3400);
    EXPECT_EQ(hints().stage, 0);
    EXPECT_EQ(hints().text(true).entry, 5);
    EXPECT_NEAR(hints().text(true).fade, 0.0f, 0.01f);
    play(300);
    EXPECT_NEAR(hints().text(true).fade, 0.5f, 0.01f);
    EXPECT_EQ(hints().text(false).entry, 0);
    play(300);
    EXPECT_EQ(hints().stage, 1);
    EXPECT_EQ(hints().text(true).entry, 5);
    EXPECT_FLOAT_EQ(hints().text(true).fade, 1.0f);
    EXPECT_NE(std::strstr(Hints::Texts[5], "[Mouse Wheel]"), nullptr);
    EXPECT_NE(std::strstr(Hints::Texts[0], "[Pinch]"), nullptr);
}

// Leaving a stage: the old text fades out in 0.6 s, nothing for 2.8 s, the new one fades in.
TEST_F(HintsTest, TextsCrossOverFourSeconds)
{
    reach(1);
    hints().onRelease();
    const struct {
        int atMs;
        int entry;
        float fade;
    } cases[] = {{0, 5, 1.0f}, {300, 5, 0.5f}, {600, 5, 0.0f}, {2000, 6, 0.0f}, {3700, 6, 0.5f}};
    int now = 0;
    for (const auto& c : cases) {
        play(c.atMs - now);
        now = c.atMs;
        const Hints::Text text = hints().text(true);
        if (c.fade > 0.0f) {
            EXPECT_EQ(text.entry, c.entry) << c.atMs;
        }
        EXPECT_NEAR(text.fade, c.fade, 0.01f) << c.atMs;
    }
}

TEST_F(HintsTest, StageOneMovesOnAtAZoomOrARelease)
{
    struct Case {
        const char* what;
        void (*act)(World&);
        bool movesOn;
    };
    const Case cases[] = {
        {"one turn of the wheel", [](World& w) { w.keyDown(5); }, true},
        {"a click or tap", [](World& w) { w.pointerDown(0, 1, 1); w.pointerUp(0, 1, 1); }, true},
        {"a pinch ending at the zoom it began with, still held",
         [](World& w) {
             mouseInput = false;
             w.pointerDown(0, 100, 100);
             w.pointerDown(1, 200, 100);
             w.pointerMove(1, 200, 100);
             w.pointerMove(0, 50, 100);
             w.pointerMove(0, 100, 100);
             mouseInput = true;
         },
         false},
        {"a key that is not the wheel", [](World& w) { w.keyDown(65); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        reach(1);
        c.act(world);
        play(20);
        EXPECT_EQ(hints().targetStage, c.movesOn ? 2 : 1);
        settle();
        EXPECT_EQ(hints().stage, c.movesOn ? 2 : 1);
        world.pointerUp(0, 0, 0);
    }
}

// Checks and releases count only once a stage is shown, not while the texts change over.
TEST_F(HintsTest, ReleaseDuringATransitionDoesNotCount)
{
    play(3000);
    hints().onRelease();
    world.keyDown(4);
    settle();
    EXPECT_EQ(hints().stage, 1);
    EXPECT_EQ(hints().targetStage, 1);

    reach(4);
    ASSERT_GT(hints().timer, -1.0f);
    hints().onRelease();
    EXPECT_EQ(hints().targetStage, 5);
    play(1000);
    hints().onRelease(); // during the change to stage 5: it neither counts nor delays it
    play(3000);
    EXPECT_EQ(hints().stage, 5);
    EXPECT_EQ(hints().targetStage, 5);
}

// A growing link does not complete stage 2; its arrival does, with "GOOD!" halfway between
// the planets. Withdrawing it completes stage 3 at once with "EXCELLENT!".
TEST_F(HintsTest, LinkStagesFollowTheLinkBetweenTheFirstTwoPlanets)
{
    reach(2);
    ASSERT_TRUE(playerTree()->startLink(planets[1]));
    Link* link = playerTree()->outgoing.back();
    int frames = 0;
    while (link->state == LinkGrowing && frames++ < 5000) {
        EXPECT_EQ(hints().targetStage, 2);
        world.update(20);
    }
    ASSERT_EQ(link->state, LinkConnected);
    EXPECT_EQ(hints().targetStage, 3);
    ASSERT_EQ(hints().labels.size(), 1u);
    EXPECT_EQ(hints().labels[0].text, "GOOD!");
    EXPECT_FLOAT_EQ(hints().labels[0].position.x, 0.0f);
    EXPECT_FLOAT_EQ(hints().labels[0].position.y, 0.0f);

    settle();
    EXPECT_EQ(hints().stage, 3);
    ASSERT_TRUE(playerTree()->withdrawLinkTo(planets[1]));
    ASSERT_EQ(link->state, LinkWithdrawing); // still there, retracting
    play(20);
    EXPECT_EQ(hints().targetStage, 4);
    ASSERT_EQ(hints().labels.size(), 2u);
    EXPECT_EQ(hints().labels[1].text, "EXCELLENT!");
}

// Without a tree of the player on the first planet the link stages wait.
TEST_F(HintsTest, LinkCheckFailsWithoutThePlayersTreeOnTheFirstPlanet)
{
    reach(3);
    delete playerTree();
    play(20);
    EXPECT_EQ(hints().targetStage, 3);
}

// The arrow grows from rim to rim in 2 s while it fades in over the first second, then fades
// out over a second and starts again; it shows only on the link stages once their text is in.
TEST_F(HintsTest, ArrowGrowsFadesAndStartsAgain)
{
    reach(1);
    EXPECT_FALSE(hints().advanceArrow(20).shown) << "no arrow in stage 1";
    reach(2);
    const struct {
        int dt;
        float progress;
        float alpha;
        bool shown;
    } frames[] = {
        {500, 0.25f, 0.5f, true}, {500, 0.5f, 1.0f, true}, {1000, 1.0f, 1.0f, true},
        {400, 1.0f, 0.6f, true}, {600, 1.0f, 0.0f, true}, {20, 0.0f, 0.0f, false}, {20, 0.01f, 0.02f, true},
    };
    for (const auto& f : frames) {
        const Hints::Arrow arrow = hints().advanceArrow(f.dt);
        EXPECT_NEAR(hints().arrowProgress, f.progress, 1e-5f);
        EXPECT_NEAR(hints().arrowAlpha, f.alpha, 1e-5f);
        EXPECT_EQ(arrow.shown, f.shown);
    }
    // From planet A's rim toward planet B, faded by its alpha.
    hints().arrowProgress = 0.5f;
    hints().arrowAlpha = 0.5f;
    const Hints::Arrow arrow = hints().advanceArrow(0);
    EXPECT_FLOAT_EQ(arrow.tail.x, -0.7f);
    EXPECT_FLOAT_EQ(arrow.head.x, 0.0f);
    EXPECT_FLOAT_EQ(arrow.color[1], 1.0f);
    EXPECT_FLOAT_EQ(arrow.color[3], 0.25f);

    // Stage 3 points back, in red.
    ASSERT_NE(connect(playerTree(), planets[1]), nullptr);
    play(20);
    settle();
    hints().arrowProgress = 1.0f;
    hints().arrowAlpha = 1.0f;
    const Hints::Arrow back = hints().advanceArrow(0);
    EXPECT_FLOAT_EQ(back.tail.x, 0.7f);
    EXPECT_FLOAT_EQ(back.head.x, -0.7f);
    EXPECT_FLOAT_EQ(back.color[0], 1.0f);
}

// Level 0 cannot be won before the goal is shown, even with the rival gone.
TEST_F(HintsTest, LevelZeroEndsOnlyAtTheLastStage)
{
    reach(4);
    delete planets[2]->trees.at(0);
    play(20);
    EXPECT_EQ(world.state(), WorldPlaying);
    hints().onRelease();
    settle();
    EXPECT_TRUE(hints().finished());
    EXPECT_EQ(world.state(), WorldWon);
    EXPECT_EQ(progress.levels[0], 1);
}

// Once the player's tree on the first planet is gone the tutorial cannot go on, and the level
// ends as any other: lost when the player has no tree left, won when the rivals have none.
TEST_F(HintsTest, LevelZeroEndsAsAnyOtherOnceTheFirstPlanetIsLost)
{
    const struct {
        const char* what;
        bool playerKeepsB;
        bool rivalGone;
        int state;
    } cases[] = {
        {"the player's only tree dies", false, false, WorldLost},
        {"the first planet is lost, the rival too", true, true, WorldWon},
        {"the first planet is lost, the rival lives on", true, false, WorldPlaying},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        reach(2);
        if (c.playerKeepsB) {
            ASSERT_NE(connect(playerTree(), planets[1]), nullptr);
        }
        if (c.rivalGone)
            delete planets[2]->trees.at(0);
        delete playerTree();
        play(20);
        EXPECT_FALSE(hints().finished());
        EXPECT_EQ(world.state(), c.state);
    }
}

// The tutorial belongs to level 0: another level has none, and level 0 played again starts
// it over.
TEST_F(HintsTest, OnlyLevelZeroHasHintsAndEachStartBeginsAgain)
{
    reach(3);
    ASSERT_TRUE(world.startLevel(3));
    EXPECT_EQ(world.hints(), nullptr);
    ASSERT_TRUE(world.startLevel(0));
    ASSERT_NE(world.hints(), nullptr);
    EXPECT_EQ(hints().stage, 0);
    EXPECT_EQ(hints().targetStage, 1);
    EXPECT_TRUE(hints().labels.empty());
    EXPECT_EQ(hints().planetA, planets[0]);
    EXPECT_EQ(hints().planetB, planets[1]);
}

} // namespace
} // namespace verda
