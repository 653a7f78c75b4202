/*
 * Drives a Game by a clock the tests set by hand and checks how it passes frames, fades, chapter
 * switches and pointer input on to its chapters. Recording chapters append the calls they receive
 * to a log, so a test can compare the calls and their order with expected text. The fade runs from
 * 0 (clear) to 1 (black) at 0.0025 per millisecond, so a 20 ms frame moves it by 0.05; the frame
 * counts below follow from that. The last tests turn to a chapter's own work: picking and clicking
 * controls, and mapping window pixels to view space.
 */
#include "app/Game.h"
#include "FakeClock.h"
#include "services/Chapter.h"
#include "services/Control.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace verda {
namespace {

// A chapter that writes down what the framework asks of it.
class RecordingChapter : public Chapter {
public:
    explicit RecordingChapter(int id) : Chapter(id) {}

    void enter() override { log.push_back("enter"); }
    void leave() override
    {
        log.push_back("leave");
        Chapter::leave();
    }
    void update(int dt) override
    {
        log.push_back("update " + std::to_string(dt));
        // The switch happens inside the update, so the active chapter changes between a frame's
        // update and its render. A value of -1 means no switch, and the reset below makes a
        // request fire once.
        if (switchOnUpdate >= 0)
            game()->switchTo(switchOnUpdate, false);
        switchOnUpdate = -1;
    }
    void render(int dt) override { log.push_back("render " + std::to_string(dt)); }
    bool pictureChanges() const override { return !still; }
    // Kept apart from the log and not passed on to Chapter, so a key that arrives is recorded and
    // has no further effect.
    void keyDown(int key) override { keys.push_back(key); }
    // Logs first, then lets Chapter do its real work and returns its answer; pointerUp does the
    // same. The click test needs this, because focus, highlight and click must still work in a
    // recording chapter.
    bool pointerMove(int pointer, int x, int y) override
    {
        log.push_back("move " + std::to_string(pointer) + " " + std::to_string(x) + "," + std::to_string(y));
        return Chapter::pointerMove(pointer, x, y);
    }
    bool pointerUp(int pointer, int x, int y) override
    {
        log.push_back("up " + std::to_string(pointer));
        return Chapter::pointerUp(pointer, x, y);
    }

    std::vector<std::string> log;
    std::vector<int> keys;
    int switchOnUpdate = -1;
    bool still = false; // its picture changes only with input
};

class GameFramework : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::FakeClock::time = 1000;
        // Must be set before the chapters are added: the menu is entered during this set-up, and
        // in mouse mode its log then starts with a move and "enter". Tests that read the log by
        // index count on those two entries.
        mouseInput = true;
        game.addChapter(world = new RecordingChapter(WorldId));
        game.addChapter(menu = new RecordingChapter(MainMenuId));
        game.addChapter(pause = new RecordingChapter(PauseId));
        game.resize(1280, 720);
    }
    // mouseInput outlives the fixture, so a test that switched to touch must not leave it that way
    // for the next one.
    void TearDown() override { mouseInput = true; }

    // One frame after the given number of milliseconds.
    void frame(uint32_t milliseconds)
    {
        // The clock moves before the tick, so the tick measures this step. The first tick of a
        // test is the exception: it counts as 1 ms whatever is passed in.
        test::FakeClock::time += milliseconds;
        game.tick();
    }

    Game game{test::FakeClock::read};
    RecordingChapter* world = nullptr;
    RecordingChapter* menu = nullptr;
    RecordingChapter* pause = nullptr;
};

TEST_F(GameFramework, StartsOnTheMenuInBlackAndFadesInOver400Milliseconds)
{
    EXPECT_EQ(game.active(), menu);
    EXPECT_EQ(game.fade(), 1.0f);
    EXPECT_EQ(game.pickRadius(), 0.1f);
    EXPECT_EQ(menu->log, (std::vector<std::string>{"move 0 0,0", "enter"}));

    frame(0); // the first tick measures from itself: 0 ms, raised to 1
    EXPECT_FLOAT_EQ(game.fade(), 1.0f - 0.0025f);
    // The first tick leaves 0.9975, and 19 frames of 0.05 bring it to 0.0475, still above zero.
    // The twentieth takes it to or below zero, which is why the end is tested with "at most" and
    // not for equality.
    for (int i = 0; i < 19; ++i)
        frame(20);
    EXPECT_GT(game.fade(), 0.0f);
    frame(20);
    EXPECT_LE(game.fade(), 0.0f);
}

TEST_F(GameFramework, FrameStepIsClampedToOneTo150Milliseconds)
{
    frame(0);
    frame(2000);
    frame(37);
    frame(0);
    // Entries 0 and 1 are the move and "enter" from the set-up. Each frame then adds an update and
    // a render, so the updates stand at the even indices from 2 on.
    EXPECT_EQ(menu->log[2], "update 1");
    EXPECT_EQ(menu->log[4], "update 150");
    EXPECT_EQ(menu->log[6], "update 37");
    EXPECT_EQ(menu->log[8], "update 1");
}

TEST_F(GameFramework, FadedSwitchHappensUnderBlackWithAZeroStep)
{
    // 25 frames are more than the fade-in needs: 1 ms for the first tick and 20 ms for each of the
    // others make 481 ms, against 400.
    for (int i = 0; i < 25; ++i)
        frame(20);
    ASSERT_LE(game.fade(), 0.0f);
    menu->log.clear();

    ASSERT_TRUE(game.switchTo(WorldId, true));
    EXPECT_EQ(game.fade(), 0.0f);
    int frames = 0;
    while (game.active() == menu) {
        frame(20);
        ++frames;
    }
    EXPECT_EQ(frames, 21); // 20 frames to black, the switch on the next
    EXPECT_EQ(game.fade(), 1.0f);
    EXPECT_EQ(game.next(), nullptr);
    EXPECT_EQ(menu->log.back(), "leave");
    EXPECT_EQ(world->log, (std::vector<std::string>{"move 0 0,0", "enter", "update 0", "render 0"}));
}

// A still chapter is updated every frame but drawn only when its picture may have changed:
// while a fade runs, in the frame the chapter became active, after input or a new size.
TEST_F(GameFramework, StillChapterIsDrawnOnlyWhenItsPictureMayHaveChanged)
{
    // Both chapters the cases visit must be still, since the loops below run until a tick draws
    // nothing and a changing picture would keep them going forever.
    menu->still = pause->still = true;
    const auto drawn = [this] {
        test::FakeClock::time += 20;
        return game.tick();
    };
    int fadeFrames = 0;
    while (drawn())
        ++fadeFrames;
    // The first tick fades by 1 ms and the next 20 by 20 ms each, 401 ms in all. The frame in
    // which the fade ends is still drawn, which makes 21.
    EXPECT_EQ(fadeFrames, 21);
    EXPECT_EQ(menu->log.back(), "update 20");
    EXPECT_FALSE(drawn());

    const struct {
        const char* what;
        std::function<void()> change;
        int framesDrawn;
    } cases[] = {
        {"input", [this] { game.drawNextFrame(); }, 1},
        {"a new size", [this] { game.resize(1280, 720); }, 1},
        {"the window resized", [this] { game.windowResized(1024, 768); }, 1},
        {"another chapter", [this] { game.switchTo(PauseId, false); }, 1},
        // 20 frames to black, the switch, 20 frames back.
        {"a fade to another chapter and in again", [this] { game.switchTo(MainMenuId, true); }, 20 + 1 + 20},
    };
    // The cases share one game and depend on their order: the fourth leaves the pause chapter
    // active, so the fifth has another chapter to fade from.
    for (const auto& c : cases) {
        c.change();
        int frames = 0;
        while (drawn())
            ++frames;
        EXPECT_EQ(frames, c.framesDrawn) << c.what;
    }
}

// Escape while the screen fades out to another (after a click on About, Start or a level)
// neither quits nor goes back: the screen it leaves ignores it, the next one takes the next.
TEST_F(GameFramework, EscapeDuringAFadeToAnotherScreenDoesNothing)
{
    for (int i = 0; i < 25; ++i)
        frame(20);
    game.keyDown(27);
    game.switchTo(WorldId, true);
    frame(20);
    game.keyDown(27);
    // Another key sent during the same fade does arrive, which shows that Escape alone is held
    // back.
    game.keyDown(65);
    EXPECT_EQ(menu->keys, (std::vector<int>{27, 65})) << "only the Escape before the fade reaches the menu";
    while (game.active() == menu)
        frame(20);
    ASSERT_GT(game.fade(), 0.0f) << "the world fades in";
    game.keyDown(27);
    EXPECT_EQ(world->keys, std::vector<int>{27});
}

TEST_F(GameFramework, FadeOutDuringAFadeInTurnsBackFromItsLevel)
{
    // 1 ms and nine times 20 ms make 181 ms, so the fade stands at about 0.55 when the switch is
    // asked for.
    for (int i = 0; i < 10; ++i)
        frame(20);
    const float halfway = game.fade();
    ASSERT_GT(halfway, 0.4f);
    ASSERT_LT(halfway, 0.6f);
    game.switchTo(WorldId, true);
    EXPECT_EQ(game.fade(), halfway);
    frame(20);
    EXPECT_FLOAT_EQ(game.fade(), halfway + 0.05f);
}

TEST_F(GameFramework, SecondFadedRequestWins)
{
    for (int i = 0; i < 25; ++i)
        frame(20);
    game.switchTo(WorldId, true);
    frame(100);
    game.switchTo(PauseId, true);
    while (game.active() == menu)
        frame(20);
    EXPECT_EQ(game.active(), pause);
    // An empty log means the replaced target was never entered, nor even told where the mouse
    // rests.
    EXPECT_TRUE(world->log.empty());
}

TEST_F(GameFramework, QuitDuringAFadeFadesToBlackOverTheCurrentChapter)
{
    for (int i = 0; i < 25; ++i)
        frame(20);
    game.switchTo(WorldId, false);
    game.switchTo(PauseId, true);
    frame(200);
    const float level = game.fade();
    game.quit();
    EXPECT_TRUE(game.quitting());
    // Quitting replaces the pending pause chapter with the menu, and the fade goes on from its
    // present level instead of starting again.
    EXPECT_EQ(game.next(), menu);
    EXPECT_EQ(game.fade(), level);
    game.quit(); // a second quit changes nothing
    EXPECT_EQ(game.next(), menu);
    while (game.fade() < 1.0f)
        frame(20);
    EXPECT_EQ(game.active(), world); // the loop ends here, before the menu is entered
}

TEST_F(GameFramework, ImmediateSwitchesTakeEffectAtOnceAndKeepTheFade)
{
    frame(100);
    const float level = game.fade();
    game.switchTo(PauseId, true);
    ASSERT_EQ(game.next(), pause);
    EXPECT_TRUE(game.switchTo(WorldId, false));
    EXPECT_EQ(game.active(), world);
    // The immediate switch also drops the faded one that was waiting; otherwise the pause chapter
    // would still take over later.
    EXPECT_EQ(game.next(), nullptr);
    EXPECT_EQ(game.fade(), level);
    EXPECT_FALSE(game.switchTo(6, false));
    EXPECT_FALSE(game.switchTo(6, true));
    EXPECT_EQ(game.active(), world);
}

TEST_F(GameFramework, ChapterThatSwitchesInItsUpdateHandsTheRenderToTheNewOne)
{
    frame(20);
    menu->log.clear();
    menu->switchOnUpdate = WorldId;
    frame(20);
    EXPECT_EQ(menu->log, (std::vector<std::string>{"update 20", "leave"}));
    // The new chapter gets the frame's render without an update of its own before it.
    EXPECT_EQ(world->log, (std::vector<std::string>{"move 0 0,0", "enter", "render 20"}));
}

TEST_F(GameFramework, StepActiveLeavesTimeAndFadeAlone)
{
    frame(20);
    const float level = game.fade();
    game.stepActive(33);
    EXPECT_EQ(game.fade(), level);
    EXPECT_EQ(menu->log.back(), "render 33");
}

TEST_F(GameFramework, EnteredChapterSeesTheRestingMouseOnlyInMouseMode)
{
    game.pointerMove(0, 40, 50);
    game.switchTo(WorldId, false);
    EXPECT_EQ(world->log.front(), "move 0 40,50");

    // Without a mouse there is no resting pointer to report, so the log holds "enter" alone.
    mouseInput = false;
    game.switchTo(PauseId, false);
    EXPECT_EQ(pause->log, (std::vector<std::string>{"enter"}));
}

TEST_F(GameFramework, ReleaseWithoutADeliveredPressIsSwallowed)
{
    game.pointerUp(0, 5, 5);
    EXPECT_NE(menu->log.back(), "up 0");

    game.pointerDown(1, 5, 6);
    EXPECT_TRUE(game.pointerPressed(1));
    EXPECT_EQ(game.lastPointerX(), 5);
    game.switchTo(WorldId, false); // a change of chapter forgets the press
    EXPECT_FALSE(game.pointerPressed(1));
    game.pointerUp(1, 9, 9);
    EXPECT_EQ(game.lastPointerX(), 5); // an up does not move the pointer
    for (const std::string& line : world->log)
        EXPECT_NE(line, "up 1");

    game.pointerDown(0, 1, 1);
    game.pointerUp(0, 1, 1);
    EXPECT_EQ(world->log.back(), "up 0");
}

// A control at a fixed distance from every point, recording what happens to it.
class FixedControl : public Control {
public:
    explicit FixedControl(float d) : d(d) {}
    float distance(Vec2) const override { return d; }
    void click() override { ++clicks; }
    float d;
    int clicks = 0;
};

// A distance equal to the radius of 0.1 picks nothing, the first of two equal distances wins, and
// negative distances count as nearer still, so -0.5 beats -0.2. The position given to pick() has
// no influence, as FixedControl ignores the point.
TEST_F(GameFramework, PickFocusesTheNearestControlStrictlyInsideThePickRadius)
{
    struct Case {
        std::vector<float> distances;
        int picked; // index, or -1
        // The distances at a second pick, as when the pointer has moved (none: no second pick).
        std::vector<float> movedDistances = {};
        int pickedAfterMove = -1;
    };
    const Case cases[] = {
        {{0.05f}, 0},
        {{0.1f}, -1},
        {{0.099f}, 0},
        {{0.08f, 0.02f, 0.5f}, 1},
        {{0.03f, 0.03f}, 0},
        {{-0.2f, -0.5f}, 1},
        {{1000000.0f}, -1},
        {{0.02f, 0.5f}, 0, {0.5f, 0.02f}, 1}, // the focus moves to the other control
    };
    for (const Case& c : cases) {
        RecordingChapter chapter(AboutId);
        chapter.setGame(&game);
        chapter.resize(1280, 720);
        std::vector<FixedControl*> controls;
        for (float d : c.distances) {
            controls.push_back(new FixedControl(d));
            chapter.addControl(controls.back());
        }
        EXPECT_EQ(chapter.pick(640, 360), c.picked >= 0);
        // Checks every control and not just the picked one, so a highlight left behind on another
        // would show.
        for (std::size_t i = 0; i < controls.size(); ++i)
            EXPECT_EQ(controls[i]->highlighted, static_cast<int>(i) == c.picked);
        EXPECT_EQ(chapter.focused(), c.picked >= 0 ? controls[c.picked] : nullptr);
        if (c.movedDistances.empty())
            continue;
        for (std::size_t i = 0; i < controls.size(); ++i)
            controls[i]->d = c.movedDistances[i];
        EXPECT_EQ(chapter.pick(650, 360), c.pickedAfterMove >= 0);
        for (std::size_t i = 0; i < controls.size(); ++i)
            EXPECT_EQ(controls[i]->highlighted, static_cast<int>(i) == c.pickedAfterMove);
        EXPECT_EQ(chapter.focused(), c.pickedAfterMove >= 0 ? controls[c.pickedAfterMove] : nullptr);
    }
}

TEST_F(GameFramework, ReleaseOfPointerZeroClicksTheFocusedControl)
{
    auto* near = new FixedControl(0.01f);
    auto* far = new FixedControl(0.5f);
    // The far control is added first, so the near one has to win by distance and not by order.
    menu->addControl(far);
    menu->addControl(near);
    menu->resize(1280, 720);

    EXPECT_TRUE(menu->pointerDown(0, 10, 10));
    EXPECT_TRUE(near->highlighted);
    EXPECT_FALSE(menu->pointerUp(1, 10, 10)); // the right button never clicks
    EXPECT_TRUE(menu->pointerUp(0, 10, 10));
    EXPECT_EQ(near->clicks, 1);
    EXPECT_TRUE(near->highlighted); // with the mouse the highlight follows the hover
    EXPECT_EQ(menu->focused(), nullptr);
    // The click cleared the focus, so a second release has nothing to click and reports false.
    EXPECT_FALSE(menu->pointerUp(0, 10, 10));
    near->d = 0.5f; // the mouse moves off it after the click: it goes dark
    // No control is focused by now, yet the lit one must still go dark: the highlight has to be
    // cleared independently of the focus.
    menu->pointerMove(0, 20, 20);
    EXPECT_FALSE(near->highlighted);
    near->d = 0.01f;

    mouseInput = false;
    menu->pointerDown(0, 10, 10);
    menu->pointerUp(0, 10, 10);
    EXPECT_EQ(near->clicks, 2);
    EXPECT_FALSE(near->highlighted); // with touch the finger has gone
    EXPECT_EQ(far->clicks, 0);
}

TEST(Chapter, ToViewMapsWindowPixelsToViewSpace)
{
    RecordingChapter chapter(WorldId);
    chapter.resize(1280, 720);
    const float aspect = 1280.0f / 720.0f;
    const struct {
        int x, y;
        Vec2 view;
    } cases[] = {
        {640, 360, {0.0f, 0.0f}},
        {0, 0, {-aspect, 1.0f}},
        {1280, 720, {aspect, -1.0f}},
        {960, 540, {aspect * 0.5f, -0.5f}},
    };
    for (const auto& c : cases) {
        const Vec2 v = chapter.toView(c.x, c.y);
        EXPECT_FLOAT_EQ(v.x, c.view.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(v.y, c.view.y) << c.x << "," << c.y;
    }
    const Mat4& p = chapter.projection();
    // Dividing x by the aspect brings the view's side edges to -1 and 1, while y already has that
    // range.
    EXPECT_FLOAT_EQ(p[0], 1.0f / aspect);
    EXPECT_FLOAT_EQ(p[5], 1.0f);
    EXPECT_FLOAT_EQ(p[10], -1.0f);
    EXPECT_FLOAT_EQ(p[15], 1.0f);
}

} // namespace
} // namespace verda
