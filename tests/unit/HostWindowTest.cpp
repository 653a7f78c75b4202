// The host window's logic over a fake platform: start-up and shut-down order, failures and their
// messages, frame pacing, failed presents, and how window events reach the active chapter.
#include "app/Game.h"
#include "app/HostWindow.h"
#include "display/HostPlatform.h"
#include "display/WindowEvent.h"
#include "FakeClock.h"
#include "play/World.h"
#include "render/Render.h"
#include "services/Chapter.h"
#include "services/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace verda {
namespace {

using Lines = std::vector<std::string>;

// A window system that records every call and plays scripted results and events.
class FakePlatform : public HostPlatform {
public:
    explicit FakePlatform(Lines& journal) : journal(journal) {}

    bool windowWorks = true;
    std::deque<bool> graphicsResults; // one per initGraphics; true when empty
    std::deque<bool> presentResults;  // one per present; true when empty
    std::map<int, std::vector<WindowEvent>> eventsAfterFrame; // by count of presents so far
    std::map<int, std::vector<WindowEvent>> eventsAfterLoop;  // by count of sleeps and waits so far
    std::map<int, int> frameCost; // ms that pass while frame n is drawn and presented
    int presents = 0;
    int loops = 0;
    Lines lines;
    std::vector<int> sleeps;

    bool createWindow(const std::string& name) override
    {
        journal.push_back("createWindow " + name);
        return windowWorks;
    }
    void destroyWindow() override { journal.push_back("destroyWindow"); }
    bool initGraphics() override
    {
        journal.push_back("initGraphics");
        const bool works = graphicsResults.empty() || graphicsResults.front();
        if (!graphicsResults.empty())
            graphicsResults.pop_front();
        if (!works)
            writeLine("Failed to choose first EGLConfig");
        return works;
    }
    void releaseGraphics() override { journal.push_back("releaseGraphics"); }
    void onConnectionLost(std::function<void()> lastWords) override { connectionLost = std::move(lastWords); }
    std::function<void()> connectionLost;
    bool readsFramesBack() const override { return false; }
    bool present(const PresentedFrame&) override
    {
        ++presents;
        test::FakeClock::time += frameCost.count(presents) ? static_cast<uint32_t>(frameCost[presents]) : 0u;
        const bool works = presentResults.empty() || presentResults.front();
        if (!presentResults.empty())
            presentResults.pop_front();
        journal.push_back(works ? "present" : "present failed");
        // A runaway loop ends instead of hanging the test.
        if (presents == 2000)
            eventsAfterFrame[presents].push_back(WindowEvent::of(WindowEvent::Kind::Close));
        return works;
    }
    void clientSize(int& width, int& height) const override
    {
        width = 1280;
        height = 720;
    }
    bool nextEvent(WindowEvent& event) override
    {
        return take(eventsAfterFrame, presents, event) || take(eventsAfterLoop, loops, event);
    }
    void waitForEvent(int timeoutMilliseconds) override
    {
        journal.push_back("wait " + std::to_string(timeoutMilliseconds));
        passLoop();
    }
    uint32_t milliseconds() const override { return test::FakeClock::time; }
    void sleep(int milliseconds) override
    {
        sleeps.push_back(milliseconds);
        journal.push_back("sleep " + std::to_string(milliseconds));
        test::FakeClock::time += static_cast<uint32_t>(milliseconds);
        passLoop();
    }
    void writeLine(const char* line) override
    {
        lines.emplace_back(line);
        journal.push_back(std::string("line: ") + line);
    }
    void setFullScreen(bool on) override { modes.push_back(on); }
    void raiseWindow() override { journal.push_back("raiseWindow"); }
    std::vector<bool> modes;

private:
    static bool take(std::map<int, std::vector<WindowEvent>>& script, int count, WindowEvent& event)
    {
        auto waiting = script.find(count);
        if (waiting == script.end() || waiting->second.empty())
            return false;
        event = waiting->second.front();
        waiting->second.erase(waiting->second.begin());
        return true;
    }
    void passLoop()
    {
        // A loop that neither presents nor ends stops the test instead of hanging it.
        if (++loops == 5000)
            eventsAfterLoop[loops].push_back(WindowEvent::of(WindowEvent::Kind::Close));
    }

    Lines& journal;
};

// A screen that writes down the calls it gets.
class RecordingChapter : public Chapter {
public:
    RecordingChapter(int id, Lines& journal) : Chapter(id), journal(journal) {}
    // The entry shows when the chapter is deleted in relation to saving the settings and releasing
    // the graphics.
    ~RecordingChapter() override { journal.push_back("chapter destroyed"); }

    // What resize does besides recording it, e.g. present a loading frame.
    std::function<void()> onResize;
    // What a key does besides recording it.
    std::function<void(int)> onKey;

    void resize(int width, int height) override
    {
        Chapter::resize(width, height);
        journal.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
        if (onResize)
            onResize();
        journal.push_back("resized");
    }
    bool pointerDown(int pointer, int x, int y) override { return note("down", pointer, x, y); }
    bool pointerMove(int pointer, int x, int y) override { return note("move", pointer, x, y); }
    bool pointerUp(int pointer, int x, int y) override { return note("up", pointer, x, y); }
    void keyDown(int key) override
    {
        journal.push_back("key " + std::to_string(key));
        if (onKey)
            onKey(key);
    }
    void keyUp(int key) override { journal.push_back("keyUp " + std::to_string(key)); }
    void charInput(int code) override { journal.push_back("char " + std::to_string(code)); }
    void windowInactive() override { journal.push_back("inactive"); }
    // A still chapter's picture changes only with input.
    bool pictureChanges() const override { return !still; }

    bool still = false;

private:
    bool note(const char* what, int pointer, int x, int y)
    {
        journal.push_back(std::string(what) + " " + std::to_string(pointer) + " " + std::to_string(x)
                          + " " + std::to_string(y));
        return false;
    }

    Lines& journal;
};

// The state is a mask of the buttons and modifier keys held during the move, combined from the
// PointerState bits.
WindowEvent motion(int x, int y, unsigned state)
{
    WindowEvent event = WindowEvent::of(WindowEvent::Kind::Motion);
    event.x = x;
    event.y = y;
    event.state = state;
    return event;
}

// The number is the window system's button: 1 is left, 2 middle, 3 right, and 4 and 5 are the two
// directions of the wheel.
WindowEvent button(WindowEvent::Kind kind, int number, int x, int y)
{
    WindowEvent event = WindowEvent::of(kind);
    event.button = number;
    event.x = x;
    event.y = y;
    return event;
}
WindowEvent press(int number, int x = 0, int y = 0) { return button(WindowEvent::Kind::ButtonDown, number, x, y); }
WindowEvent release(int number, int x = 0, int y = 0) { return button(WindowEvent::Kind::ButtonUp, number, x, y); }

// Serves Char events too; for those the key field carries the character code.
WindowEvent keyEvent(WindowEvent::Kind kind, int key)
{
    WindowEvent event = WindowEvent::of(kind);
    event.key = key;
    return event;
}

// One event lists all fingers on the screen at that moment, each with its own state. A finger can
// also disappear by simply being absent from the next list, with no Up.
WindowEvent touch(std::vector<TouchPoint> points)
{
    WindowEvent event = WindowEvent::of(WindowEvent::Kind::Touch);
    event.touches = std::move(points);
    return event;
}
constexpr unsigned Down = TouchPoint::Down;
constexpr unsigned Move = TouchPoint::Move;
constexpr unsigned Up = TouchPoint::Up;

// The entries of a journal that start with one of the prefixes.
Lines only(const Lines& journal, const std::vector<std::string>& prefixes)
{
    Lines kept;
    // Entries keep the journal's order, whatever the order of the prefixes. rfind with position 0
    // compares at the start of the line alone, and the break keeps a line once even if two
    // prefixes match it.
    for (const std::string& line : journal)
        for (const std::string& prefix : prefixes)
            if (line.rfind(prefix, 0) == 0) {
                kept.push_back(line);
                break;
            }
    return kept;
}

// "key" matches the "keyUp" entries as well, so key releases need no prefix of their own.
const std::vector<std::string> inputCalls = {"down", "move", "up", "key", "char"};

class HostWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mouseInput = true;
        test::FakeClock::time = 1000;
        auto platform = std::make_unique<FakePlatform>(journal);
        fake = platform.get();
        host = std::make_unique<HostWindow>(
            "V.E.R.D.A", std::move(platform),
            [this] {
                journal.push_back("game created");
                auto game = std::make_unique<Game>(test::FakeClock::read);
                menu = new RecordingChapter(MainMenuId, journal);
                if (prepareMenu)
                    prepareMenu(*menu, *game);
                game->addChapter(menu);
                return game;
            },
            [this] { journal.push_back("settings saved"); });
    }
    void TearDown() override { mouseInput = true; }

    // Runs the game with these events after the first frame, then closes the window; returns
    // the chapter calls they made.
    Lines inputAfterFirstFrame(std::vector<WindowEvent> events)
    {
        // The close goes last in the same pump, so the loop ends without a second frame and no
        // later input mixes into the result.
        events.push_back(WindowEvent::of(WindowEvent::Kind::Close));
        fake->eventsAfterFrame[1] = std::move(events);
        EXPECT_EQ(host->run(), 0);
        // Leaves out what came before the first frame, above all the "move 0 0 0" that follows the
        // first resize. If no present succeeded, the range is empty and so is the result.
        const auto firstFrame = std::find(journal.begin(), journal.end(), "present");
        return only(Lines(firstFrame, journal.end()), inputCalls);
    }

    // Shared by platform, chapter and callbacks, which gives one order over all their calls. They
    // hold references to it, so it must stay declared before host: members are destroyed in
    // reverse order, and the host goes first.
    Lines journal;
    FakePlatform* fake = nullptr;
    RecordingChapter* menu = nullptr;
    std::function<void(RecordingChapter&, Game&)> prepareMenu;
    std::unique_ptr<HostWindow> host;
};

TEST_F(HostWindowTest, StartsAndShutsDownInOrder)
{
    fake->eventsAfterFrame[2] = {WindowEvent::of(WindowEvent::Kind::Close)};
    EXPECT_EQ(host->run(), 0);
    // The settings are saved while the game still exists, and the chapter is destroyed before the
    // graphics are released. The frame that sees the close still sleeps its 20 ms.
    const Lines expected = {"createWindow V.E.R.D.A", "initGraphics", "game created",
                            "resize 1280x720", "resized", "move 0 0 0", "present", "sleep 20", "present",
                            "sleep 20", "settings saved", "chapter destroyed", "releaseGraphics",
                            "destroyWindow"};
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(fake->lines.empty());
    EXPECT_EQ(HostWindow::instance(), host.get());

    // What the platform runs before it ends the process when its display goes away.
    ASSERT_TRUE(fake->connectionLost);
    // Cleared so that the comparison sees only what the callback does: it saves the settings and
    // calls neither the chapter nor the platform.
    journal.clear();
    fake->connectionLost();
    EXPECT_EQ(journal, Lines{"settings saved"});
}

// F11 on any screen switches between full screen and a window (the chapters never see it); the
// window opens in the mode it was left in.
TEST_F(HostWindowTest, F11SwitchesBetweenFullScreenAndAWindow)
{
    fake->eventsAfterFrame[1] = {keyEvent(WindowEvent::Kind::KeyDown, 122), keyEvent(WindowEvent::Kind::KeyDown, 27)};
    fake->eventsAfterFrame[2] = {keyEvent(WindowEvent::Kind::KeyDown, 122), WindowEvent::of(WindowEvent::Kind::Close)};
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(fake->modes, (std::vector<bool>{true, false, true})) << "opened full screen, then switched twice";
    EXPECT_EQ(only(journal, {"key"}), Lines{"key 27"});
}

// A window dragged larger sends many sizes between two frames: the game takes the last one,
// once, after the frame's events, and no size at all that it has already.
TEST_F(HostWindowTest, TheGameFollowsTheWindowsLastSizeOfAFrame)
{
    const auto resized = [](int width, int height) {
        WindowEvent event = WindowEvent::of(WindowEvent::Kind::Resize);
        event.x = width;
        event.y = height;
        return event;
    };
    fake->eventsAfterFrame[1] = {resized(1280, 720)};
    fake->eventsAfterFrame[2] = {resized(900, 600), resized(1000, 700), resized(1080, 1920)};
    fake->eventsAfterFrame[3] = {WindowEvent::of(WindowEvent::Kind::Close)};
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(only(journal, {"resize "}), (Lines{"resize 1280x720", "resize 1080x1920"}));
}

// A second start's request is answered between frames, after the events.
TEST_F(HostWindowTest, ASecondStartsRequestBringsTheWindowForward)
{
    int asked = 0;
    host->answerRaiseRequests([this, &asked] {
        ++asked;
        return fake->presents == 2;
    });
    fake->eventsAfterFrame[3] = {WindowEvent::of(WindowEvent::Kind::Close)};
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(only(journal, {"present", "sleep", "raise"}),
              (Lines{"present", "sleep 20", "present", "sleep 20", "raiseWindow", "present", "sleep 20"}));
}

TEST_F(HostWindowTest, CloseEndsTheLoopAfterThePumpOfItsFrame)
{
    // Events behind the close in the same pump are still delivered.
    fake->eventsAfterFrame[3] = {WindowEvent::of(WindowEvent::Kind::Close),
                                 keyEvent(WindowEvent::Kind::KeyDown, 27)};
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(fake->presents, 3);
    EXPECT_EQ(only(journal, {"key", "settings"}), (Lines{"key 27", "settings saved"}));
}

TEST_F(HostWindowTest, QuitEndsTheLoopOnceFadedToBlack)
{
    // Capturing the game by reference works because the handler lives in a chapter that this same
    // game holds, so it cannot be called after the game is gone.
    prepareMenu = [](RecordingChapter& chapter, Game& game) {
        chapter.onKey = [&game](int) { game.quit(); };
    };
    fake->eventsAfterFrame[1] = {keyEvent(WindowEvent::Kind::KeyDown, 27)};
    EXPECT_EQ(host->run(), 0);
    // Frame 2 darkens to black (20 ms of fade from 0.9975); frame 3 is never drawn.
    EXPECT_EQ(fake->presents, 2);
    // Quitting from within the game takes the same shut-down path, in the same order, as closing
    // the window.
    EXPECT_EQ(only(journal, {"settings", "chapter", "releaseGraphics", "destroyWindow"}),
              (Lines{"settings saved", "chapter destroyed", "releaseGraphics", "destroyWindow"}));
}

struct StartFailure {
    const char* name;
    bool windowWorks;
    bool graphicsWork;
    Lines lines;
    Lines journal;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StartFailure. Failure messages then show the case's name instead of the raw bytes of the struct.
void PrintTo(const StartFailure& failure, std::ostream* out)
{
    *out << failure.name;
}

class HostWindowStartFailure : public HostWindowTest,
                               public ::testing::WithParamInterface<StartFailure> {};

TEST_P(HostWindowStartFailure, ReportsAndUndoesWhatWasMade)
{
    const StartFailure& failure = GetParam();
    fake->windowWorks = failure.windowWorks;
    // In the "Window" case this result is never used, because a failed createWindow ends the start
    // before initGraphics.
    fake->graphicsResults = {failure.graphicsWork};
    EXPECT_EQ(host->run(), -1);
    EXPECT_EQ(fake->lines, failure.lines);
    // The whole journal is compared, so these cases also prove that no game is created and no
    // settings are saved when the start fails.
    EXPECT_EQ(journal, failure.journal);
}

// destroyWindow is called even when createWindow failed, and a failed graphics start calls
// releaseGraphics twice, once before the host's message and once in the shut-down. A platform must
// therefore accept both calls with nothing, or only part, set up.
INSTANTIATE_TEST_SUITE_P(
    Failures, HostWindowStartFailure,
    ::testing::Values(
        StartFailure{"Window", false, true,
                     {"Failed to initialize the window. Exiting."},
                     {"createWindow V.E.R.D.A", "line: Failed to initialize the window. Exiting.",
                      "destroyWindow"}},
        StartFailure{"Graphics", true, false,
                     {"Failed to choose first EGLConfig", "Failed to initialize EGL. Exiting."},
                     {"createWindow V.E.R.D.A", "initGraphics",
                      "line: Failed to choose first EGLConfig", "releaseGraphics",
                      "line: Failed to initialize EGL. Exiting.", "releaseGraphics",
                      "destroyWindow"}}),
    [](const ::testing::TestParamInfo<StartFailure>& info) { return std::string(info.param.name); });

TEST_F(HostWindowTest, FailedPresentRecreatesGraphicsAndResizesTheGame)
{
    // Frame 1 succeeds, frame 2 fails, and frame 3 succeeds because the queue is empty by then.
    // The failed present counts, so the close waits under key 3.
    fake->presentResults = {true, false};
    fake->eventsAfterFrame[3] = {WindowEvent::of(WindowEvent::Kind::Close)};
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(fake->lines, (Lines{"Call to eglSwapBuffers failed."}));
    const Lines frames = only(journal, {"present", "line", "releaseGraphics", "initGraphics", "resize", "settings"});
    // The old graphics are released before new ones are made, and the game is then resized
    // although the size is unchanged, since what it built belonged to the old context. The failed
    // frame is not presented again; the loop goes on with the next one.
    const Lines expected = {"initGraphics", "resize 1280x720", "resized", "present",
                            "present failed", "line: Call to eglSwapBuffers failed.",
                            "releaseGraphics", "initGraphics", "resize 1280x720", "resized",
                            "present", "settings saved", "releaseGraphics"};
    EXPECT_EQ(frames, expected);
}

TEST_F(HostWindowTest, PresentThatCannotBeRepairedEndsTheGameNormally)
{
    fake->presentResults = {true, false};
    // The start uses up the true, so the false meets the attempt to rebuild after the failed
    // present.
    fake->graphicsResults = {true, false};
    // Unlike a failed start, which returns -1, this counts as a normal end: the game was running,
    // so its settings are saved and run() returns 0.
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(fake->lines, (Lines{"Call to eglSwapBuffers failed.", "Failed to choose first EGLConfig",
                                  "Failed to reinitialize EGL. Exiting."}));
    EXPECT_EQ(fake->presents, 2);
    const Lines tail(journal.end() - 5, journal.end());
    EXPECT_EQ(tail, (Lines{"line: Failed to reinitialize EGL. Exiting.", "settings saved",
                           "chapter destroyed", "releaseGraphics", "destroyWindow"}));
}

// The renderer the game made shows its loading frames in this window while the game runs.
TEST_F(HostWindowTest, TheGamesRendererDrawsForTheWindowWhileTheGameRuns)
{
    RenderWindow* windowAtResize = nullptr;
    prepareMenu = [&windowAtResize](RecordingChapter& chapter, Game&) {
        Render::instance(); // as the game proper makes it
        chapter.onResize = [&windowAtResize] { windowAtResize = Render::instance().window(); };
    };
    fake->eventsAfterFrame[1] = {WindowEvent::of(WindowEvent::Kind::Close)};
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(windowAtResize, host.get());
    EXPECT_EQ(Render::instance().window(), nullptr) << "still attached after the game";
    Render::destroyInstance();
}

TEST_F(HostWindowTest, PresentFailingDuringTheLoadingAnimationRebuildsAfterTheResize)
{
    // The first resize presents a loading frame, and that present fails. The renderer must not
    // be rebuilt from inside its own build, but once more after it, in the new context.
    bool loading = true;
    // The flag is captured by reference and cleared before the nested present, so the second
    // resize, the one that follows the repair, does not present a loading frame again.
    prepareMenu = [&loading](RecordingChapter& chapter, Game&) {
        chapter.onResize = [&loading] {
            if (loading) {
                loading = false;
                // The present itself fails here, yet swapBuffers returns true because the graphics
                // could be made anew.
                EXPECT_TRUE(HostWindow::instance()->swapBuffers());
            }
        };
    };
    // The loading frame is present number 1, so the first frame of the loop is number 2 and the
    // close is filed under 2.
    fake->presentResults = {false};
    fake->eventsAfterFrame[2] = {WindowEvent::of(WindowEvent::Kind::Close)};
    EXPECT_EQ(host->run(), 0);
    // The new context is made between "resize" and "resized" of the first call, but the second
    // resize starts only after the first has returned.
    const Lines expected = {"initGraphics", "resize 1280x720", "present failed", "releaseGraphics",
                            "initGraphics", "resized", "resize 1280x720", "resized", "present",
                            "releaseGraphics"};
    EXPECT_EQ(only(journal, {"resize", "present", "releaseGraphics", "initGraphics"}), expected);
}

struct PacingCase {
    uint32_t start;
    uint32_t end;
    int sleep;
};

TEST(FramePacing, SleepsTheRestOfTwentyMillisecondsAndAtLeastOne)
{
    // The time spent is the unsigned difference end - start, which stays right when the counter
    // wraps: 4 - 0xFFFFFFF6 is 14, leaving 6 of the 20 ms. At 20 ms or more nothing is left, and
    // the result is held at 1 instead of reaching zero or going negative.
    const PacingCase cases[] = {
        {100, 100, 20},   {100, 105, 15},  {100, 118, 2},
        {100, 119, 1},    {100, 120, 1},   {100, 121, 1},
        {100, 2100, 1},   {0xFFFFFFF6u, 0x00000004u, 6}, // across the 32-bit wrap: 14 ms
        {0xFFFFFFFFu, 0x00000013u, 1},                  // 20 ms across the wrap
    };
    for (const PacingCase& c : cases)
        EXPECT_EQ(HostWindow::frameSleep(c.start, c.end), c.sleep) << c.start << " .. " << c.end;
}

TEST_F(HostWindowTest, PacingMeasuresFromBeforeTheTickToAfterThePresent)
{
    // Costs of 0, 7, 19, 20 and 45 ms leave 20, 13 and 1, and the last two are raised to 1. The
    // sleep of one frame is not charged to the next: otherwise frame 2 would come to 27 ms and
    // sleep 1 instead of 13.
    fake->frameCost = {{1, 0}, {2, 7}, {3, 19}, {4, 20}, {5, 45}};
    fake->eventsAfterFrame[5] = {WindowEvent::of(WindowEvent::Kind::Close)};
    host->run();
    EXPECT_EQ(fake->sleeps, (std::vector<int>{20, 13, 1, 1, 1}));
}

// The events are delivered in one pump after the first frame, and calls lists the chapter calls
// they must cause, in order. An empty list means that the events are dropped.
struct EventCase {
    const char* name;
    std::vector<WindowEvent> events;
    Lines calls;
};

void PrintTo(const EventCase& c, std::ostream* out)
{
    *out << c.name;
}

class WindowProcedure : public HostWindowTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(WindowProcedure, TurnsEventsIntoChapterCalls)
{
    EXPECT_EQ(inputAfterFirstFrame(GetParam().events), GetParam().calls);
    // Neither mouse nor keyboard events may change the input mode; a touch is what switches it.
    EXPECT_TRUE(mouseInput);
}

constexpr unsigned LeftButton = PointerState::LeftButton;
constexpr unsigned MiddleButton = PointerState::MiddleButton;
constexpr unsigned RightButton = PointerState::RightButton;
constexpr unsigned Shift = PointerState::Shift;
constexpr unsigned Ctrl = PointerState::Control;

// A move is passed on for three exact states: no button or left alone as pointer 0, right alone as
// pointer 1. A combination or a modifier drops it. An up needs an earlier down of its own button.
// The wheel arrives as presses of buttons 4 and 5, which become keys 4 and 5, and its releases
// give nothing. Character codes pass unchanged, so 0x44F arrives as 1103.
INSTANTIATE_TEST_SUITE_P(
    Events, WindowProcedure,
    ::testing::Values(
        EventCase{"MoveWithoutButtons", {motion(5, 6, 0)}, {"move 0 5 6"}},
        EventCase{"MoveWithLeftButton", {motion(5, 6, LeftButton)}, {"move 0 5 6"}},
        EventCase{"MoveWithRightButton", {motion(5, 6, RightButton)}, {"move 1 5 6"}},
        EventCase{"MoveWithBothButtons", {motion(5, 6, LeftButton | RightButton)}, {}},
        EventCase{"MoveWithLeftButtonAndShift", {motion(5, 6, LeftButton | Shift)}, {}},
        EventCase{"MoveWithRightButtonAndControl", {motion(5, 6, RightButton | Ctrl)}, {}},
        EventCase{"MoveWithShift", {motion(5, 6, Shift)}, {}},
        EventCase{"MoveWithMiddleButton", {motion(5, 6, MiddleButton)}, {}},
        EventCase{"NegativeCoordinates", {motion(-3, -70, 0)}, {"move 0 -3 -70"}},
        EventCase{"LeftClick", {press(1, 10, 20), release(1, 11, 21)}, {"down 0 10 20", "up 0 11 21"}},
        EventCase{"RightClick", {press(3, 10, 20), release(3, 11, 21)}, {"down 1 10 20", "up 1 11 21"}},
        EventCase{"MiddleButtonDoesNothing", {press(2, 1, 1), release(2, 1, 1)}, {}},
        EventCase{"UpWithoutItsDownIsSwallowed", {release(1, 3, 4), release(3, 3, 4)}, {}},
        EventCase{"SecondUpIsSwallowed", {press(1, 3, 4), release(1, 3, 4), release(1, 3, 4)},
                  {"down 0 3 4", "up 0 3 4"}},
        EventCase{"WheelForwardAndBackward", {press(4), release(4), press(5), release(5)},
                  {"key 4", "key 5"}},
        EventCase{"Keys", {keyEvent(WindowEvent::Kind::KeyDown, 27), keyEvent(WindowEvent::Kind::KeyUp, 27)},
                  {"key 27", "keyUp 27"}},
        EventCase{"Characters", {keyEvent(WindowEvent::Kind::Char, 'a'), keyEvent(WindowEvent::Kind::Char, 0x44F)},
                  {"char 97", "char 1103"}}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// A suite apart from WindowProcedure because each of its cases must end with mouseInput false,
// even those that cause no chapter call.
class TouchRules : public HostWindowTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(TouchRules, MapFingersOntoPointers)
{
    EXPECT_EQ(inputAfterFirstFrame(GetParam().events), GetParam().calls);
    EXPECT_FALSE(mouseInput);
}

// In a list of two, moves are delivered before ups, and one lifted finger ends both pointers, each
// at its position in that event. A list of three is skipped whole but releases nothing: in
// "ThreeFingersAreIgnored" the move to 11, 21 is lost, and pointer 0, still down, carries on with
// "move 0 12 22".
INSTANTIATE_TEST_SUITE_P(
    Touches, TouchRules,
    ::testing::Values(
        EventCase{"OneFinger",
                  {touch({{10, 20, Down}}), touch({{12, 22, Move}}), touch({{13, 23, Up}})},
                  {"down 0 10 20", "move 0 12 22", "up 0 13 23"}},
        EventCase{"TwoFingersPressBothPointers",
                  {touch({{10, 20, Down}}), touch({{10, 20, Move}, {50, 60, Down}}),
                   touch({{11, 21, Move}, {52, 62, Move}})},
                  {"down 0 10 20", "move 0 10 20", "down 1 50 60", "move 0 11 21", "move 1 52 62"}},
        EventCase{"LiftingTheSecondOfTwoEndsBoth",
                  {touch({{10, 20, Down}, {50, 60, Down}}), touch({{11, 21, Move}, {51, 61, Up}})},
                  {"down 0 10 20", "down 1 50 60", "move 0 11 21", "up 0 11 21", "up 1 51 61"}},
        EventCase{"LiftingTheFirstOfTwoEndsBoth",
                  {touch({{10, 20, Down}, {50, 60, Down}}), touch({{10, 20, Up}, {52, 62, Move}})},
                  {"down 0 10 20", "down 1 50 60", "move 1 52 62", "up 0 10 20", "up 1 52 62"}},
        // Two fingers become one without an up for the second: pointer 1 is released where
        // that finger was last, pointer 0 ends, and the remaining finger presses afresh.
        EventCase{"TwoFingersBecomeOne",
                  {touch({{10, 20, Down}, {50, 60, Down}}), touch({{11, 21, Move}, {55, 66, Move}}),
                   touch({{12, 22, Move}})},
                  {"down 0 10 20", "down 1 50 60", "move 0 11 21", "move 1 55 66", "up 1 55 66",
                   "up 0 12 22", "down 0 12 22"}},
        EventCase{"ThreeFingersAreIgnored",
                  {touch({{10, 20, Down}}), touch({{11, 21, Move}, {50, 60, Down}, {90, 90, Down}}),
                   touch({{12, 22, Move}})},
                  {"down 0 10 20", "move 0 12 22"}},
        EventCase{"LiftOfAFingerNeverPressedDoesNothing", {touch({{10, 20, Up}})}, {}},
        EventCase{"FirstTouchOfThreeFingersStillSwitchesToTouch",
                  {touch({{1, 1, Down}, {2, 2, Down}, {3, 3, Down}})}, {}}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// A screen whose picture stays as it was is drawn and presented once its fade-in is over,
// and again only when input arrives or the window's picture was lost.
TEST_F(HostWindowTest, StillScreenIsDrawnOnceAndAgainAfterInput)
{
    prepareMenu = [](RecordingChapter& chapter, Game&) { chapter.still = true; };
    fake->eventsAfterLoop[40] = {motion(3, 4, 0)};
    fake->eventsAfterLoop[50] = {WindowEvent::of(WindowEvent::Kind::Exposed)};
    fake->eventsAfterLoop[60] = {WindowEvent::of(WindowEvent::Kind::Close)};
    host->run();
    // The fade from black takes 400 ms of 20 ms frames, and the frame it ends in shows the
    // picture without it.
    const int fadeFrames = 21;
    EXPECT_EQ(fake->presents, fadeFrames + 2);
    const Lines frames = only(journal, {"present", "move", "sleep"});
    const auto motionAt = std::find(frames.begin(), frames.end(), "move 0 3 4");
    ASSERT_NE(motionAt, frames.end());
    EXPECT_EQ(std::count(frames.begin(), motionAt, "present"), fadeFrames);
    EXPECT_EQ(*(motionAt + 1), "present") << "the frame after the move is drawn";
    EXPECT_EQ(*(motionAt + 2), "sleep 20");
    EXPECT_EQ(*(motionAt + 3), "sleep 20") << "the one after that is not";
}

// A World and a stand-in for the pause screen in the bare game, the level playing from the
// start; the stand-in notes when it is entered and any key resumes the level.
class PausingStandIn : public Chapter {
public:
    explicit PausingStandIn(Lines& journal) : Chapter(PauseId), journal(journal) {}
    void enter() override { journal.push_back("pause screen"); }
    void keyDown(int) override { game()->changeChapter(game()->findChapter(WorldId), false); }
    void render(int) override {}

private:
    Lines& journal;
};

TEST_F(HostWindowTest, FocusLossAndHidingPauseTheLevel)
{
    Settings progress("");
    prepareMenu = [this, &progress](RecordingChapter&, Game& game) {
        auto* world = new World();
        world->useSettings(&progress);
        world->ai().setSynchronous(true);
        world->setLevelSource([](const std::string&, std::string& text) {
            text = "{ races: [{ grow: 1.0 }, { grow: 1.0 }],"
                   "  planets: [{ trees: [{ size: 0.1 }] }, { position: [3, 0], trees: [{ race: 1, size: 0.1 }] }] }";
            return true;
        });
        game.addChapter(world);
        game.addChapter(new PausingStandIn(journal));
        world->selectLevel(3);
    };
    fake->eventsAfterFrame[3] = {WindowEvent::of(WindowEvent::Kind::FocusLost)};
    fake->eventsAfterFrame[6] = {keyEvent(WindowEvent::Kind::KeyDown, 32)};
    fake->eventsAfterFrame[9] = {WindowEvent::of(WindowEvent::Kind::Hidden)};
    fake->eventsAfterLoop[20] = {WindowEvent::of(WindowEvent::Kind::Shown)};
    fake->eventsAfterFrame[12] = {WindowEvent::of(WindowEvent::Kind::Close)};
    // A second start while the window is out of sight is answered from the wait.
    host->answerRaiseRequests([this] { return fake->loops == 15; });
    EXPECT_EQ(host->run(), 0);

    const Lines seen = only(journal, {"present", "pause screen", "wait", "raise"});
    // Frames 1 to 3 play; the focus goes and frame 4 hands over to the pause screen.
    Lines expected(3, "present");
    expected.insert(expected.end(), {"pause screen", "present", "present", "present"});
    // Resumed at frame 7, the level plays until the window goes out of sight after frame 9;
    // then nothing is drawn until it is back, and its first frame shows the pause screen. The
    // loop waits for the window system a quarter of a second at most.
    expected.insert(expected.end(), {"present", "present", "present"});
    const int loopsBeforeHiding = 9;
    const std::string wait = "wait " + std::to_string(HostWindow::HiddenWakeMilliseconds);
    expected.insert(expected.end(), 15 - loopsBeforeHiding, wait);
    expected.push_back("raiseWindow");
    expected.insert(expected.end(), 20 - 15, wait);
    expected.insert(expected.end(), {"pause screen", "present", "present", "present"});
    EXPECT_EQ(seen, expected);
}

TEST_F(HostWindowTest, FirstTouchSwitchesToTouchForGood)
{
    // The mouse still works after a touch, but the game stays in touch behaviour.
    fake->eventsAfterFrame[1] = {motion(1, 1, 0)};
    fake->eventsAfterFrame[2] = {touch({{5, 5, Down}}), touch({{5, 5, Up}})};
    fake->eventsAfterFrame[3] = {motion(7, 8, 0), press(1, 7, 8), release(1, 7, 8),
                                 WindowEvent::of(WindowEvent::Kind::Close)};
    // Starts false, so the check below fails both when the key never arrives and when it arrives
    // in touch mode.
    bool mouseAfterFirstFrame = false;
    prepareMenu = [&mouseAfterFirstFrame](RecordingChapter& chapter, Game&) {
        chapter.onKey = [&mouseAfterFirstFrame](int) { mouseAfterFirstFrame = mouseInput; };
    };
    // Added behind the motion of frame 1, so the key samples mouseInput after a mouse event and
    // before the first touch, which comes a frame later.
    fake->eventsAfterFrame[1].push_back(keyEvent(WindowEvent::Kind::KeyDown, 65));
    host->run();
    EXPECT_TRUE(mouseAfterFirstFrame);
    EXPECT_FALSE(mouseInput);
    const auto firstFrame = std::find(journal.begin(), journal.end(), "present");
    // The touch's down and up and the later click all use pointer 0. The finished touch leaves
    // nothing pressed, so the click gets its own down and up.
    EXPECT_EQ(only(Lines(firstFrame, journal.end()), {"down", "move", "up"}),
              (Lines{"move 0 1 1", "down 0 5 5", "up 0 5 5", "move 0 7 8", "down 0 7 8", "up 0 7 8"}));
}

} // namespace
} // namespace verda
