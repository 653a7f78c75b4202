// The first level played with the mouse under an X server, each step seen on the screen: the
// tutorial's first text, the ring of the planet the mouse rests on, a link dragged from the
// player's planet to the next one and growing between them, a pan with the right button, a
// zoom with the wheel, and Escape's pause.
#include "GameOnDisplay.h"
#include "Screen.h"
#include "TitleScreen.h"
#include "Waiting.h"
#include "Xdotool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace verda::e2e {
namespace {

// Level 0 as its file lays it out: where the view starts, and the player's planet (A, with
// its tree) and the next one (B) that the tutorial asks to link.
struct WorldPoint {
    float x, y;
};
constexpr WorldPoint StartCamera{0.26f, -0.12f};
constexpr float StartZoom = 0.38f;
constexpr WorldPoint PlanetA{-2.3f, -0.4f};
constexpr float RadiusA = 0.6f;
constexpr WorldPoint PlanetB{-0.6f, 0.6f};
constexpr float RadiusB = 0.45f;
constexpr WorldPoint PlanetD{1.4f, 0.9f}; // the fourth planet, up right
constexpr float RadiusD = 0.35f;

using test::Rgb;
using test::Screen;

bool yellow(Rgb c) { return c.r > 180 && c.g > 180 && c.b < 90; }
bool pureGreen(Rgb c) { return c.g > 200 && c.r < 90 && c.b < 90; }
// The player's race, trees and links: green with about a third as much red and under half as
// much blue. Neither the drag's pure green arrow nor the tutorial's paler hint arrow between
// the same planets (half as much of both) passes.
bool playerGreen(Rgb c)
{
    return c.g > 110 && 100 * c.r > 15 * c.g && 10 * c.r < 4 * c.g && 100 * c.b > 25 * c.g && 100 * c.b < 55 * c.g;
}

class PlayingLevelZero : public GameOnDisplay {
protected:
    void SetUp() override
    {
        GameOnDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        width = x11.screenWidth();
        height = x11.screenHeight();
    }

    Screen capture()
    {
        Screen screen = test::captureScreen();
        const bool whole = !screen.empty() && screen.width == width && screen.height == height;
        EXPECT_TRUE(whole) << "import could not capture the screen";
        if (!whole)
            screen = {width, height, std::vector<unsigned char>(static_cast<std::size_t>(3 * width * height), 0)};
        return screen;
    }

    // Captures until the condition holds or the time is up; the last capture is kept.
    bool waitFor(const std::function<bool(const Screen&)>& condition, int seconds)
    {
        return test::waitUntil(
            [&] {
                last = capture();
                return condition(last);
            },
            seconds * 1000, 500);
    }

    // The window pixel where a world point is drawn under the view's centre and zoom.
    int pixelX(float x) const { return static_cast<int>(width * 0.5f + (x - camera.x) * zoom * height * 0.5f); }
    int pixelY(float y) const { return static_cast<int>(height * 0.5f - (y - camera.y) * zoom * height * 0.5f); }
    int pixels(float worldLength) const { return static_cast<int>(worldLength * zoom * height * 0.5f); }

    // Mean difference of the later screen from the earlier one over a disc, each later pixel
    // compared with the earlier pixel that `from` maps it to.
    static double mismatch(const Screen& before, const Screen& after, int cx, int cy, int radius,
                           const std::function<std::pair<float, float>(int, int)>& from)
    {
        double sum = 0.0;
        int n = 0;
        for (int y = cy - radius; y <= cy + radius; ++y) {
            for (int x = cx - radius; x <= cx + radius; ++x) {
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius)
                    continue;
                const auto [fx, fy] = from(x, y);
                const Rgb a = after.at(x, y);
                const Rgb b = before.at(static_cast<int>(std::lround(fx)), static_cast<int>(std::lround(fy)));
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                ++n;
            }
        }
        return n ? sum / n : 0.0;
    }

    // How many of the points every 2 degrees along a stretch of a circle, clockwise from the top,
    // have a pixel within 3 of them that passes the test.
    static int alongCircle(const Screen& screen, int cx, int cy, int radius, int fromDegrees, int toDegrees,
                           const std::function<bool(Rgb)>& test)
    {
        int n = 0;
        for (int degrees = fromDegrees; degrees <= toDegrees; degrees += 2) {
            const float a = static_cast<float>(degrees) * 3.14159265f / 180.0f;
            bool found = false;
            for (int d = -3; d <= 3 && !found; ++d)
                found = test(screen.at(cx + static_cast<int>((radius + d) * std::sin(a)),
                                       cy - static_cast<int>((radius + d) * std::cos(a))));
            n += found ? 1 : 0;
        }
        return n;
    }

    static double brightness(const Screen& screen, int cx, int cy, int radius)
    {
        double sum = 0.0;
        int n = 0;
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x, ++n) {
                const Rgb c = screen.at(x, y);
                sum += std::max({c.r, c.g, c.b});
            }
        return sum / n;
    }

    int width = 0;
    int height = 0;
    WorldPoint camera = StartCamera;
    float zoom = StartZoom;
    Screen last;
};

TEST_F(PlayingLevelZero, DragPanZoomAndPauseWithTheMouse)
{
    test::Process game = startGame(BuildDir, dataHome.path(), {"-2"});
    ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
    // The title screen once loading is done and it has faded in.
    ASSERT_TRUE(waitFor(test::showsTheTitleScreen, 90)) << "the title screen never showed";
    std::this_thread::sleep_for(std::chrono::seconds(1));

    ASSERT_TRUE(test::pressStart(x11));
    // The player's crown rises over planet A.
    const int crown = pixels(0.6f);
    ASSERT_TRUE(waitFor([&](const Screen& s) {
        return s.count(pixelX(PlanetA.x) - crown, pixelY(PlanetA.y) - 3 * crown, pixelX(PlanetA.x) + crown,
                       pixelY(PlanetA.y) - crown, playerGreen) > 150;
    }, 60))
        << "level 0 did not start";

    // The first tutorial text fades in across the lower part of the screen, in the mouse's
    // wording: "[Mouse Wheel]" and "[Click]" in yellow.
    const int lower = height * 7 / 10;
    EXPECT_TRUE(waitFor([&](const Screen& s) { return s.count(width * 3 / 10, lower, width, height, yellow) > 150; }, 30))
        << "no tutorial text in the lower part of the screen";
    EXPECT_LT(last.count(0, 0, width, height / 2, yellow), 20) << "yellow in the upper half";

    // The mouse resting on planet A: a ring round it shows the player's share of its room in
    // the player's green, clockwise from the top (its tree holds about a third at the start),
    // and goes once the mouse leaves.
    const int ax = pixelX(PlanetA.x);
    const int ay = pixelY(PlanetA.y);
    const int ringRadius = pixels(RadiusA) + static_cast<int>(0.014f * height * 0.5f);
    auto playersShare = [&](const Screen& s) { return alongCircle(s, ax, ay, ringRadius, 20, 100, playerGreen); };
    const int shareBefore = playersShare(last);
    ASSERT_TRUE(test::xdotool({"mousemove", std::to_string(ax), std::to_string(ay)}));
    EXPECT_TRUE(waitFor([&](const Screen& s) { return playersShare(s) > shareBefore + 25; }, 10))
        << "no ring round the planet under the mouse: " << shareBefore << " green points along it before, "
        << playersShare(last) << " now";
    ASSERT_TRUE(test::xdotool({"mousemove", std::to_string(width / 2), std::to_string(height * 9 / 10)}));
    EXPECT_TRUE(waitFor([&](const Screen& s) { return playersShare(s) < shareBefore + 10; }, 10))
        << "the ring stayed once the mouse left";

    // Between the two planets, where the link will grow.
    const int bx = pixelX(PlanetB.x);
    const int by = pixelY(PlanetB.y);
    const int rb = pixels(RadiusB);
    const int gapX0 = pixelX(-1.7f);
    const int gapX1 = pixelX(-1.15f);
    const int gapY0 = pixelY(0.9f);
    const int gapY1 = pixelY(-0.1f);
    const int linkBefore = last.count(gapX0, gapY0, gapX1, gapY1, playerGreen);

    // A drag from A onto B: green arrow and green rings, a new link would start.
    ASSERT_TRUE(test::xdotool({"mousemove", std::to_string(ax), std::to_string(ay), "mousedown", "1", "sleep", "0.3",
                         "mousemove", std::to_string((ax + bx) / 2), std::to_string((ay + by) / 2), "sleep", "0.3",
                         "mousemove", std::to_string(bx), std::to_string(by)}));
    auto ringAroundB = [&](const Screen& s) {
        int n = 0;
        for (int i = 0; i < 360; i += 3) {
            const float a = static_cast<float>(i) * 3.14159265f / 180.0f;
            bool found = false;
            for (int d = -4; d <= 4 && !found; ++d)
                found = pureGreen(s.at(bx + static_cast<int>((rb + d) * std::cos(a)), by + static_cast<int>((rb + d) * std::sin(a))));
            n += found ? 1 : 0;
        }
        return n;
    };
    EXPECT_TRUE(waitFor([&](const Screen& s) { return ringAroundB(s) > 60; }, 15)) << "no green ring round the target";
    ASSERT_TRUE(test::xdotool({"mouseup", "1"}));

    // The link grows across the gap.
    EXPECT_TRUE(waitFor([&](const Screen& s) { return s.count(gapX0, gapY0, gapX1, gapY1, playerGreen) > linkBefore + 40; }, 40))
        << "no link grew between the planets: " << linkBefore << " green pixels before, "
        << last.count(gapX0, gapY0, gapX1, gapY1, playerGreen) << " now";

    // A pan with the right button: the level follows the pointer.
    const Screen beforePan = capture();
    const int shift = width / 10;
    ASSERT_TRUE(test::xdotool({"mousemove", std::to_string(width / 2), std::to_string(height / 2), "mousedown", "3",
                         "sleep", "0.2", "mousemove", std::to_string(width / 2 + shift / 3), std::to_string(height / 2),
                         "sleep", "0.2", "mousemove", std::to_string(width / 2 + 2 * shift / 3), std::to_string(height / 2),
                         "sleep", "0.2", "mousemove", std::to_string(width / 2 + shift), std::to_string(height / 2),
                         "sleep", "0.3", "mouseup", "3"}));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const Screen afterPan = capture();
    camera.x -= static_cast<float>(shift) / (zoom * height * 0.5f);
    const int patch = rb * 6 / 10;
    const double panned = mismatch(beforePan, afterPan, bx + shift, by, patch,
                                   [&](int x, int y) { return std::pair<float, float>(x - shift, y); });
    const double still = mismatch(beforePan, afterPan, bx + shift, by, patch,
                                  [](int x, int y) { return std::pair<float, float>(x, y); });
    EXPECT_GT(brightness(afterPan, bx + shift, by, patch), 30.0) << "planet B is not where the pan took it";
    // The picture moves on between the captures (growth, twinkle, the render scale that the
    // frame times choose, slower under the sanitizers), so a match need only be clearly better.
    EXPECT_LT(panned * 1.5, still) << "planet B did not follow the pointer: " << panned << " against " << still;

    // Three turns of the wheel backward: the view zooms out about its centre, 0.8 a turn.
    const int dx = pixelX(PlanetD.x);
    const int dy = pixelY(PlanetD.y);
    ASSERT_TRUE(test::xdotool({"click", "5", "sleep", "0.2", "click", "5", "sleep", "0.2", "click", "5"}));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const Screen afterZoom = capture();
    const float factor = 0.8f * 0.8f * 0.8f;
    const float cx = width * 0.5f;
    const float cy = height * 0.5f;
    const int zx = static_cast<int>(cx + (dx - cx) * factor);
    const int zy = static_cast<int>(cy + (dy - cy) * factor);
    const int zoomPatch = static_cast<int>(pixels(RadiusD) * factor * 0.6f);
    const double zoomed = mismatch(afterPan, afterZoom, zx, zy, zoomPatch, [&](int x, int y) {
        return std::pair<float, float>(cx + (x - cx) / factor, cy + (y - cy) / factor);
    });
    const double unzoomed = mismatch(afterPan, afterZoom, zx, zy, zoomPatch,
                                     [](int x, int y) { return std::pair<float, float>(x, y); });
    EXPECT_GT(brightness(afterZoom, zx, zy, zoomPatch), 30.0) << "the fourth planet is not where the zoom took it";
    EXPECT_LT(zoomed * 1.5, unzoomed) << "the view did not zoom out about its centre: " << zoomed << " against " << unzoomed;

    // Escape pauses: the level's last picture, softened behind the pause screen (whose title
    // and buttons the menu flow test checks).
    const double playingSharpness = afterZoom.sharpness();
    ASSERT_TRUE(test::pressKey("Escape"));
    EXPECT_TRUE(waitFor([&](const Screen& s) { return s.sharpness() * 2.0 < playingSharpness; }, 15))
        << "no pause: sharpness " << playingSharpness << " playing, " << last.sharpness() << " now";

    EXPECT_EQ(x11.close(Title), 1);
    ASSERT_TRUE(game.waitForExit(ExitTimeout));
    EXPECT_EQ(game.exitCode(), 0);
}

} // namespace
} // namespace verda::e2e
