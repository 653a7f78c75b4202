// The game under an X server when its window goes away, and after levels that ended: a hidden
// window costs next to no CPU, another window taking the keyboard or the window going out of
// sight pauses the level, and the level-completed and level-failed screens draw the level's
// story in the races' colours.
#include "FileContents.h"
#include "GameOnDisplay.h"
#include "Screen.h"
#include "TitleScreen.h"
#include "Waiting.h"
#include "Xdotool.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace verda::e2e {
namespace {

using test::Rgb;
using test::Screen;

// The view box of the results screen's chart (ui/ResultsPanel.h), from its lower left corner.
constexpr Vec2 ChartLowerLeft{-0.45f, -0.66f};
constexpr Vec2 ChartUpperRight{0.45f, -0.06f};
// The Continue button of the pause screen, where the other screens over a level have their
// own action (Next Level, Retry).
constexpr Vec2 Continue{0.8f, -0.4f};

class WindowAndResults : public GameOnDisplay {
protected:
    // Progress with levels 0 .. lastWon won once, and the sound off, which leaves the music's
    // thread out of the CPU the game takes.
    void writeSettings(int lastWon)
    {
        std::string levels;
        for (int level = 0; level < 50; ++level)
            levels += std::string(level > 0 ? ", " : "") + (level <= lastWon ? "1" : "0");
        std::filesystem::create_directories(dataHome.path() + "/Verda");
        std::ofstream(dataHome.path() + "/Verda/settings") << "{\n\tlevel: [" << levels << "],\n\tvolume: 0\n}\n";
    }

    bool waitFor(const std::function<bool(const Screen&)>& condition, int seconds)
    {
        return test::waitUntil(
            [&] {
                last = test::captureScreen();
                return !last.empty() && condition(last);
            },
            seconds * 1000, 300);
    }

    // Waits for the title screen to have faded in.
    void waitForTheTitle()
    {
        ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
        ASSERT_TRUE(waitFor(test::showsTheTitleScreen, 90)) << "the title screen never showed";
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }

    Screen last;
};

TEST_F(WindowAndResults, AHiddenWindowRestsIdleAndLosingTheWindowPausesTheLevel)
{
    writeSettings(-1);
    test::Process game = startGame(BuildDir, dataHome.path(), {"-2"});
    ASSERT_NO_FATAL_FAILURE(waitForTheTitle());
    const std::vector<test::WindowId> windows = x11.windowsNamed(Title);
    ASSERT_EQ(windows.size(), 1u);
    const std::string window = std::to_string(windows[0]);

    // Unmapped, as when minimised or on another workspace, the title screen is not drawn:
    // shown, it takes a good part of a core here.
    ASSERT_TRUE(test::xdotool({"windowunmap", "--sync", window}));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double before = game.cpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_LT(game.cpuSeconds() - before, 0.1) << "CPU seconds in 3 s with the window hidden";
    ASSERT_TRUE(test::xdotool({"windowmap", "--sync", window}));

    ASSERT_TRUE(test::pressStart(x11));
    // The tutorial plays; its title has faded after four seconds.
    std::this_thread::sleep_for(std::chrono::seconds(6));
    const double playing = test::captureScreen().sharpness();
    ASSERT_GT(playing, 0.0);

    x11.focusAWindowOfItsOwn();
    EXPECT_TRUE(waitFor([&](const Screen& s) { return s.sharpness() * 2.0 < playing; }, 15))
        << "losing the keyboard did not pause: sharpness " << playing << " playing, " << last.sharpness() << " now";

    ASSERT_TRUE(test::clickAtView(x11, Continue));
    EXPECT_TRUE(waitFor([&](const Screen& s) { return s.sharpness() > playing * 0.7; }, 15))
        << "Continue did not bring the level back: sharpness " << last.sharpness();

    // Hidden while the level plays, it pauses, and the pause screen shows when it is back.
    ASSERT_TRUE(test::xdotool({"windowunmap", "--sync", window}));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(test::xdotool({"windowmap", "--sync", window}));
    EXPECT_TRUE(waitFor([&](const Screen& s) { return s.sharpness() * 2.0 < playing; }, 15))
        << "the level did not pause while hidden: sharpness " << last.sharpness();

    EXPECT_EQ(x11.close(Title), 1);
    ASSERT_TRUE(game.waitForExit(ExitTimeout));
    EXPECT_EQ(game.exitCode(), 0);
}

// A player's race green, its rivals red and blue, each as the chart draws it: the player's in
// its colour, the others' at 0.6 of it, brighter than anything of the softened level behind.
bool green(Rgb c) { return c.g > 170 && c.r < c.g / 2 && c.b < c.g * 3 / 4; }
bool red(Rgb c) { return c.r > 120 && c.g * 2 < c.r && c.b * 2 < c.r; }
bool blue(Rgb c) { return c.b > 120 && c.r * 2 < c.b && c.g * 10 < c.b * 7; }
// The titles' orange and red.
bool orange(Rgb c) { return c.r > 200 && c.g > 40 && c.g < 120 && c.b < 60; }
bool titleRed(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }

class LevelStories : public WindowAndResults {
protected:
    // Waits until the screen's title shows in its colour, then sees that the chart under it
    // has a line in each race's colour.
    void expectTheStory(bool (*titleColour)(Rgb), const char* screen)
    {
        const int width = x11.screenWidth();
        const int height = x11.screenHeight();
        const test::WindowPixel titleLeft = test::windowPixel({-0.9f, 0.45f}, width, height);
        const test::WindowPixel titleRight = test::windowPixel({0.9f, 0.25f}, width, height);
        ASSERT_TRUE(waitFor([&](const Screen& s) {
            return s.count(titleLeft.x, titleLeft.y, titleRight.x, titleRight.y, titleColour) * 40 > width * height / 10;
        }, 60)) << "no " << screen << " screen";
        // Fully shown.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        last = test::captureScreen();
        const test::WindowPixel lowerLeft = test::windowPixel(ChartLowerLeft, width, height);
        const test::WindowPixel upperRight = test::windowPixel(ChartUpperRight, width, height);
        const auto inChart = [&](bool (*colour)(Rgb)) {
            return last.count(lowerLeft.x, upperRight.y, upperRight.x, lowerLeft.y + 3, colour);
        };
        EXPECT_GT(inChart(green), 200) << "the player's line on the " << screen << " screen";
        EXPECT_GT(inChart(red), 100) << "the first rival's line on the " << screen << " screen";
        EXPECT_GT(inChart(blue), 100) << "the second rival's line on the " << screen << " screen";
    }
};

TEST_F(LevelStories, AWinAndALossShowTheLevelsStoryInTheRacesColours)
{
    // The game's archive with levels 1 and 2 that play out in half a minute of game time
    // without a move: the player's trees crowd out the rivals' on both planets, then the
    // rivals' crowd out the player's.
    test::TemporaryFolder work("results");
    const std::string archive = work.path() + "/assets.zip";
    std::filesystem::copy_file(BuildDir + "/assets.zip", archive);
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), 0, &error);
    ASSERT_NE(zip, nullptr);
    std::vector<std::string> levels;
    for (const char* fixture : {"outgrown", "overrun"}) {
        levels.push_back(test::readFile(std::string(VERDA_FIXTURES) + "/levels/" + fixture + ".level"));
        ASSERT_FALSE(levels.back().empty()) << fixture;
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        zip_source_t* source = zip_source_buffer(zip, levels[i].data(), levels[i].size(), 0);
        const std::string entry = "assets/levels/level." + std::to_string(i + 1);
        ASSERT_GE(zip_file_add(zip, entry.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(zip), 0);
    writeSettings(0);

    test::Process game = startGame(work.path(), dataHome.path(), {"-2"});
    ASSERT_NO_FATAL_FAILURE(waitForTheTitle());
    ASSERT_TRUE(test::pressStart(x11));
    // Each level at x4 once it shows: a new level starts at x1 again.
    const auto fastForward = [] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        return test::pressKey("f") && test::pressKey("f");
    };
    ASSERT_TRUE(fastForward());
    expectTheStory(orange, "level-completed");
    EXPECT_NE(test::readFile(dataHome.path() + "/Verda/besttimes").find("best: [0, "), std::string::npos)
        << "the win's time was not kept";
    ASSERT_TRUE(test::clickAtView(x11, Continue)); // Next Level
    ASSERT_TRUE(fastForward());
    expectTheStory(titleRed, "level-failed");

    EXPECT_EQ(x11.close(Title), 1);
    ASSERT_TRUE(game.waitForExit(ExitTimeout));
    EXPECT_EQ(game.exitCode(), 0);
}

} // namespace
} // namespace verda::e2e
