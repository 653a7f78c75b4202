// The screens over a stopped level: how fast they come in, the pause's fade-out and resume,
// their buttons and Escape, and the fall back to playing after the graphics were set up again.
#include "FakeClock.h"

#include "app/Game.h"
#include "play/World.h"
#include "services/Settings.h"
#include "ui/Button.h"
#include "ui/MainMenu.h"
#include "ui/OverlayChapters.h"
#include "world/Planet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace verda {
namespace {

// Drives a real Game with its world, menu and four overlay chapters from a hand-moved clock, and
// checks which chapter is active, which one waits and how far an overlay is revealed. SetUp builds
// the game; play() stores a level's text under the name the world looks up, selects it and runs
// frames until the world is active. From there a case stops the level with Escape or by its
// outcome, then sends keys or taps and runs more frames. After SetUp, time moves only in frame(),
// by 20 ms unless told otherwise, so fade levels can be worked out by counting frames.
constexpr int Width = 1280;
constexpr int Height = 720;

// Two races that keep their trees for a while, one whose rival is gone at once, one that has
// already lost.
constexpr const char* Standoff = "{ races: [{ grow: 1.0 }, { grow: 1.0 }],"
                                 "  planets: [{ trees: [{ size: 0.1 }] }, { position: [3, 0], trees: [{ race: 1, size: 0.1 }] }] }";
constexpr const char* WonAtOnce = "{ races: [{ grow: 1.0 }], planets: [{ trees: [{ size: 0.1 }] }] }";
constexpr const char* LostAtOnce = "{ races: [{ grow: 1.0 }, { grow: 1.0 }],"
                                   "  planets: [{ rich: 0.0, trees: [{ size: 0.0 }] }, { position: [3, 0], trees: [{ race: 1, size: 0.1 }] }] }";

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is shared by the tests, so it goes back to a fixed start here.
        test::FakeClock::time = 1000;
        mouseInput = true;
        world = new World();
        world->useSettings(&progress);
        // Searches run synchronously and both clocks handed to the AI stand still at 0, so real
        // time cannot enter through them.
        world->ai().setSynchronous(true);
        world->ai().setClocks({[] { return 0u; }, [] { return 0u; }});
        // Levels come from the files map instead of the disk; an entry that was not stored returns
        // false and leaves text as it was.
        world->setLevelSource([this](const std::string& entry, std::string& text) {
            const auto found = files.find(entry);
            if (found == files.end())
                return false;
            text = found->second;
            return true;
        });
        game.addChapter(world);
        game.addChapter(menu = new MainMenu(progress));
        game.addChapter(pause = new ChapterPause());
        game.addChapter(completed = new ChapterLevelCompleted());
        game.addChapter(failed = new ChapterLevelFailed());
        game.addChapter(finished = new ChapterGameOver());
        game.resize(Width, Height);
        frames(500); // the fade in
    }

    void frame(uint32_t milliseconds = 20)
    {
        test::FakeClock::time += milliseconds;
        game.tick();
    }
    void frames(int milliseconds)
    {
        // Rounds up to whole frames: 500 runs 25 of them, and 190 would run 10.
        for (int t = 0; t < milliseconds; t += 20)
            frame();
    }
    // Chooses a level from the menu and lets the fade bring it in. (Level 0 is the tutorial,
    // whose hints hold its outcome back, so the cases play later levels.)
    void play(int level, const char* text)
    {
        // Stored before the level is chosen, because the level source finds the text by this name.
        files["assets/levels/level." + std::to_string(level)] = text;
        world->selectLevel(level);
        // An active world is not enough, since it may still be showing the old level while a
        // change waits in next(). The limit of 100 frames (2 seconds) turns a fade that never ends
        // into a failed assertion.
        for (int i = 0; i < 100 && (game.next() || game.active() != world); ++i)
            frame();
        ASSERT_EQ(game.active(), world);
        ASSERT_EQ(world->levelIndex(), level);
    }
    // A click on a button, through the pointer as the window delivers it.
    void tap(Control* control)
    {
        const Vec2 centre = static_cast<Button*>(control)->centre;
        const float aspect = static_cast<float>(Width) / Height;
        // Button coordinates run from -aspect to aspect across and from -1 to 1 upwards, while
        // pixels count down from the top. A centre of (0, -0.5) becomes x = 0.5 * 1280 = 640 and y
        // = (1 - 0.25) * 720 = 540. This fits only while the game has the size Width by Height.
        const int x = static_cast<int>(std::lround((centre.x / aspect + 1.0f) * 0.5f * Width));
        const int y = static_cast<int>(std::lround((1.0f - (centre.y + 1.0f) * 0.5f) * Height));
        game.pointerMove(0, x, y);
        game.pointerDown(0, x, y);
        game.pointerUp(0, x, y);
    }
    // Frames until another chapter is active; how many it took.
    int framesUntilLeft(Chapter* chapter)
    {
        int count = 0;
        // The cap keeps a chapter that never leaves from hanging the test; the count is then 100.
        while (game.active() == chapter && count < 100) {
            frame();
            ++count;
        }
        return count;
    }

    // progress and files stand before game so that they are destroyed after it: the world is given
    // the address of the one and a level source that reads the other.
    Settings progress{""};
    std::map<std::string, std::string> files;
    Game game{test::FakeClock::read};
    World* world = nullptr;
    MainMenu* menu = nullptr;
    ChapterPause* pause = nullptr;
    ChapterLevelCompleted* completed = nullptr;
    ChapterLevelFailed* failed = nullptr;
    ChapterGameOver* finished = nullptr;
};

TEST_F(OverlayTest, EachOverlayComesInAtItsOwnSpeedFromTheFrameThatStoppedPlay)
{
    const struct {
        const char* what;
        const char* level;
        bool pause;
        int overlay;
        float after200;
        int fullAfter;
    } cases[] = {
        {"pause", Standoff, true, PauseId, 0.5f, 400},
        {"won", WonAtOnce, false, LevelCompletedId, 0.25f, 800},
        {"lost", LostAtOnce, false, LevelFailedId, 0.25f, 800},
    };
    for (const auto& c : cases) {
        play(1, c.level);
        if (c.pause)
            game.active()->keyDown(27);
        // This frame already counts as the first 20 ms of the reveal, which is why the waits below
        // add up to 20 less than the times in the table.
        frame();
        auto* overlay = static_cast<ChapterSShot*>(game.active());
        ASSERT_EQ(overlay->id(), c.overlay) << c.what;
        // The overlay updated before it first drew, in the frame the world stopped.
        EXPECT_GT(overlay->revealLevel(), 0.0f) << c.what;
        frames(180);
        EXPECT_NEAR(overlay->revealLevel(), c.after200, 1e-4f) << c.what;
        // Stops one frame short of full: the pause gets 180 ms more, which makes 380 ms and 0.95;
        // the other two get 580 ms more, which makes 780 ms and 0.975.
        frames(c.fullAfter - 220);
        EXPECT_LT(overlay->revealLevel(), 0.99f) << c.what;
        frame();
        EXPECT_NEAR(overlay->revealLevel(), 1.0f, 1e-5f) << c.what;
        // Added float steps land only near 1, hence the tolerance above. Further frames must give
        // exactly 1, which a level without a cap would overshoot.
        frames(200);
        EXPECT_EQ(overlay->revealLevel(), 1.0f) << c.what << ": capped at 1";
    }
}

TEST_F(OverlayTest, ContinueFadesThePauseOutAndTheSameLevelGoesOn)
{
    play(3, Standoff);
    // Kept to compare addresses after the resume; a different one would mean the level was loaded
    // again.
    Planet* first = planets.at(0);
    world->keyDown(27);
    frames(500);
    ASSERT_EQ(game.active(), pause);
    ASSERT_EQ(pause->revealLevel(), 1.0f);

    tap(pause->actionButton());
    EXPECT_TRUE(pause->resuming());
    frames(200);
    // Ten frames have taken 0.05 each from a full reveal, so the fade-out is as long as the
    // pause's fade-in.
    EXPECT_NEAR(pause->revealLevel(), 0.5f, 1e-4f);
    // Continue again, or Escape, changes nothing: the fade-out goes on at its pace.
    tap(pause->actionButton());
    pause->keyDown(27);
    frame();
    // One frame on from 0.5. A fade that had started over would be near 0.95, and one that had
    // turned round near 0.55.
    EXPECT_NEAR(pause->revealLevel(), 0.45f, 1e-4f);

    // From 0.45 at 0.05 a frame, 9 frames reach zero; the range up to 11 leaves room for rounding
    // and for the change of chapter itself.
    const int more = framesUntilLeft(pause);
    EXPECT_GE(more, 9);
    EXPECT_LE(more, 11);
    EXPECT_EQ(game.active(), world);
    EXPECT_EQ(world->state(), WorldPlaying);
    EXPECT_EQ(world->levelIndex(), 3);
    EXPECT_EQ(planets.at(0), first) << "the level was not loaded again";
}

TEST_F(OverlayTest, EscapeOnThePauseResumesAndTheMainMenuButtonLeaves)
{
    play(1, Standoff);
    world->keyDown(27);
    frame();
    // Sent after a single frame, so Escape has to work while the pause is barely revealed.
    pause->keyDown(27);
    EXPECT_TRUE(pause->resuming());
    framesUntilLeft(pause);
    EXPECT_EQ(game.active(), world);

    world->keyDown(27);
    frame();
    ASSERT_EQ(game.active(), pause);
    EXPECT_FALSE(pause->resuming()) << "a new pause starts afresh";
    EXPECT_LT(pause->revealLevel(), 0.1f);
    tap(pause->mainButton());
    EXPECT_EQ(game.next(), menu);
    framesUntilLeft(pause);
    EXPECT_EQ(game.active(), menu);
}

TEST_F(OverlayTest, TheMainMenuButtonDuringThePauseFadeOutStillLeadsToTheMainMenu)
{
    play(1, Standoff);
    world->keyDown(27);
    frames(400);
    tap(pause->actionButton());
    // Five frames into the fade-out about 0.75 is left, so the pause is still active and can take
    // the tap.
    frames(100);
    tap(pause->mainButton());
    EXPECT_EQ(game.next(), menu);
    framesUntilLeft(pause);
    EXPECT_EQ(game.active(), menu);
    EXPECT_EQ(world->state(), WorldPaused) << "the level was never resumed";
}

TEST_F(OverlayTest, EscapeOnTheEndScreensLeadsToTheMainMenu)
{
    const struct {
        const char* level;
        ChapterSShot* overlay;
    } cases[] = {{WonAtOnce, completed}, {LostAtOnce, failed}};
    for (const auto& c : cases) {
        play(1, c.level);
        frame();
        ASSERT_EQ(game.active(), c.overlay);
        c.overlay->keyDown(27);
        EXPECT_EQ(game.next(), menu);
        framesUntilLeft(c.overlay);
        EXPECT_EQ(game.active(), menu);
    }

    // The last screen is brought up directly, not by finishing the campaign.
    game.switchTo(GameOverId, false);
    finished->keyDown(27);
    EXPECT_EQ(game.next(), menu);
}

TEST_F(OverlayTest, NextLevelAndRetryFadeToTheLevelTheWorldChose)
{
    // The level after the won one needs its text before the button is tapped, and Standoff keeps
    // it from ending at once.
    files["assets/levels/level.2"] = Standoff;
    play(1, WonAtOnce);
    frame();
    ASSERT_EQ(game.active(), completed);
    tap(completed->actionButton());
    EXPECT_EQ(game.next(), world);
    framesUntilLeft(completed);
    EXPECT_EQ(game.active(), world);
    EXPECT_EQ(world->levelIndex(), 2);

    play(5, LostAtOnce);
    frame();
    ASSERT_EQ(game.active(), failed);
    tap(failed->actionButton());
    framesUntilLeft(failed);
    EXPECT_EQ(game.active(), world);
    EXPECT_EQ(world->levelIndex(), 5);
    // Checked on arrival with no further frame, because this level is lost again as soon as it
    // plays.
    EXPECT_EQ(world->state(), WorldPlaying);
}

TEST_F(OverlayTest, GameFinishedHasOnlyItsOkButtonToTheMainMenu)
{
    game.switchTo(GameOverId, false);
    ASSERT_EQ(finished->controls().size(), 1u);
    // No frame has run since the switch, so the tap reaches the button only if the switch took
    // effect at once.
    tap(finished->mainButton());
    EXPECT_EQ(game.next(), menu);
}

TEST_F(OverlayTest, NewGraphicsUnderAnOverlayGoBackToPlaying)
{
    play(2, LostAtOnce);
    frame();
    ASSERT_EQ(game.active(), failed);
    failed->keyDown(27); // a faded change waiting is dropped too
    ASSERT_EQ(game.next(), menu);
    Planet* first = planets.at(0);

    // The resize alone has to bring the world back: no frame runs before the checks, so there is
    // no fade to wait for.
    game.resize(1024, 768);
    EXPECT_EQ(game.active(), world);
    EXPECT_EQ(game.next(), nullptr);
    EXPECT_EQ(world->state(), WorldPlaying);
    EXPECT_EQ(planets.at(0), first) << "the level goes on, it does not start again";

    // An overlay that is not shown keeps out of it.
    game.resize(1280, 720);
    EXPECT_EQ(game.active(), world);
}

} // namespace
} // namespace verda
