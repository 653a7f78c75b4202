// A player's way through the menus of the real game, driven with xdotool and checked on a
// screenshot at every step: the title screen, a level started from it, the pause screen and
// back, the way to the main menu, the credits, the sound button and the exit.
#include "GameOnDisplay.h"
#include "GameProcess.h"
#include "X11Session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace verda::e2e {
namespace {

// Shaders compile slowly on a software renderer, the more so beside other tests.
constexpr int LoadTimeout = 90000;
constexpr int StepTimeout = 20000;

struct Rgb {
    int r, g, b;
};

// A rectangle of the view: x from left to right, y from bottom to top, the window height
// spanning -1 .. 1 as in the game.
struct ViewBox {
    float left, bottom, right, top;
};

// Colours as the game draws them after its glow: the orange-red of titles, the orange of the
// spiral's stem, the dark red of the overlays' buttons, the lit orange of a hovered control.
bool titleRed(Rgb p)
{
    return p.r > 180 && p.g > 25 && p.g < 130 && p.b < 80;
}
bool stemOrange(Rgb p)
{
    return p.r > 200 && p.g > 95 && p.g < 175 && p.b < 70;
}
bool darkRed(Rgb p)
{
    return p.r > 55 && p.r > 2 * p.g && p.r > 2 * p.b;
}
bool litOrange(Rgb p)
{
    return p.r > 120 && p.g > 60 && p.b < p.g;
}

// One screenshot of the whole screen.
class Screenshot {
public:
    Screenshot(std::vector<unsigned char> rgb, int width, int height)
        : pixels(std::move(rgb)), width(width), height(height)
    {
    }

    bool empty() const { return pixels.size() < static_cast<std::size_t>(width * height * 3); }

    // How many pixels of a view rectangle have the colour.
    int count(ViewBox box, const std::function<bool(Rgb)>& colour) const
    {
        if (empty())
            return 0;
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const int x0 = std::max(0, pixelX(box.left, aspect));
        const int x1 = std::min(width - 1, pixelX(box.right, aspect));
        const int y0 = std::max(0, pixelY(box.top));
        const int y1 = std::min(height - 1, pixelY(box.bottom));
        int found = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
                if (colour({pixels[i], pixels[i + 1], pixels[i + 2]}))
                    ++found;
            }
        return found;
    }

    int pixelX(float viewX, float aspect) const
    {
        return static_cast<int>((viewX / aspect + 1.0f) * 0.5f * static_cast<float>(width));
    }
    int pixelY(float viewY) const { return static_cast<int>((1.0f - viewY) * 0.5f * static_cast<float>(height)); }

private:
    std::vector<unsigned char> pixels;
    int width, height;
};

// Where things are, in view units.
constexpr ViewBox TitleBand{-0.7f, 0.68f, 0.7f, 0.98f};
constexpr ViewBox Spiral{-0.9f, -0.9f, 0.7f, 0.4f};
constexpr ViewBox OverlayTitle{-0.5f, 0.2f, 0.5f, 0.5f};
constexpr ViewBox MainMenuButton{-0.93f, -0.53f, -0.67f, -0.27f};
constexpr ViewBox ContinueButton{0.6f, -0.6f, 1.0f, -0.2f};
constexpr ViewBox Credits{-1.05f, -0.55f, 1.05f, 0.6f};
constexpr float StartX = 1.05f, StartY = -0.77f;
constexpr float ExitX = 1.15f, ExitY = -0.41f;
constexpr float AboutX = 1.2f, AboutY = -0.087f;
constexpr float SoundX = 1.21f, SoundY = 0.2f, SoundRadius = 0.11f;
constexpr float OverlayMainX = -0.8f, OverlayActionX = 0.8f, OverlayButtonY = -0.4f;
constexpr float OkX = 0.0f, OkY = -0.725f;

// The stroke through the loudspeaker, beside its box and away from its cone and ring.
ViewBox strokeEnd(float direction)
{
    const float x = SoundX + direction * 0.55f * SoundRadius;
    const float y = SoundY + direction * 0.55f * SoundRadius;
    return {x - 0.006f, y - 0.006f, x + 0.006f, y + 0.006f};
}

class MenuFlow : public GameOnDisplay {
protected:
    Screenshot shoot()
    {
        return {captureScreen(dataHome.path()), x11.screenWidth(), x11.screenHeight()};
    }

    // Takes screenshots until one shows what is asked for; false when none did in time.
    bool waitFor(const std::function<bool(const Screenshot&)>& shows, int milliseconds, const std::string& what)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        Screenshot shot = shoot();
        for (;;) {
            if (!shot.empty() && shows(shot))
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            shot = shoot();
        }
        ADD_FAILURE() << "the screen never showed " << what << "; the last screenshot had " << describe(shot);
        return false;
    }

    // What the checks count on a screenshot, for a failure's message.
    static std::string describe(const Screenshot& shot)
    {
        std::ostringstream text;
        text << shot.count(TitleBand, titleRed) << " title-red pixels at the top, "
             << shot.count(OverlayTitle, titleRed) << " in the overlay title's place, "
             << shot.count(Spiral, stemOrange) << " stem-orange pixels where the spiral is, "
             << shot.count(Credits, titleRed) << " title-red where the credits are, "
             << shot.count(MainMenuButton, darkRed) << " and " << shot.count(ContinueButton, darkRed)
             << " dark red where the overlay's buttons are, " << shot.count(strokeEnd(1.0f), litOrange) << " and "
             << shot.count(strokeEnd(-1.0f), litOrange) << " lit at the loudspeaker's stroke";
        return text.str();
    }

    // The pointer to a view point, and a click there when asked.
    void pointAt(float viewX, float viewY, bool click)
    {
        const float aspect = static_cast<float>(x11.screenWidth()) / static_cast<float>(x11.screenHeight());
        const int x = static_cast<int>((viewX / aspect + 1.0f) * 0.5f * static_cast<float>(x11.screenWidth()));
        const int y = static_cast<int>((1.0f - viewY) * 0.5f * static_cast<float>(x11.screenHeight()));
        std::vector<std::string> command = {"xdotool", "mousemove", std::to_string(x), std::to_string(y)};
        if (click) {
            // A moment between the move and the press, as a hand leaves it.
            command.insert(command.end(), {"sleep", "0.1", "click", "1"});
        }
        ASSERT_EQ(runToEnd(command, 10000), 0);
    }
    void clickAt(float viewX, float viewY) { pointAt(viewX, viewY, true); }
    void press(const std::string& key) { ASSERT_EQ(runToEnd({"xdotool", "key", key}, 10000), 0); }

    std::string settingsText() const
    {
        std::ifstream in(dataHome.path() + "/Verda/settings");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static bool menuShown(const Screenshot& shot)
    {
        return shot.count(TitleBand, titleRed) > 300 && shot.count(Spiral, stemOrange) > 800;
    }
    static bool levelShown(const Screenshot& shot)
    {
        return shot.count(Spiral, stemOrange) < 100 && shot.count(OverlayTitle, titleRed) < 50;
    }
    static bool pauseShown(const Screenshot& shot)
    {
        // A button is dark red, or lit while the mouse rests on it.
        const auto button = [](Rgb p) { return darkRed(p) || litOrange(p); };
        return shot.count(OverlayTitle, titleRed) > 400 && shot.count(MainMenuButton, button) > 50
               && shot.count(ContinueButton, button) > 50;
    }
    static bool muted(const Screenshot& shot)
    {
        return shot.count(strokeEnd(1.0f), litOrange) > 0 && shot.count(strokeEnd(-1.0f), litOrange) > 0;
    }
    static bool unmuted(const Screenshot& shot)
    {
        return shot.count(strokeEnd(1.0f), litOrange) == 0 && shot.count(strokeEnd(-1.0f), litOrange) == 0;
    }
};

TEST_F(MenuFlow, APlayerFindsTheWayThroughEveryScreen)
{
    GameProcess game(BuildDir, dataHome.path(), {"-2"});
    ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
    ASSERT_TRUE(waitFor(menuShown, LoadTimeout, "the title and the level spiral"));
    // The four buttons: Start lit orange, the other three in dark red.
    {
        const Screenshot shot = shoot();
        EXPECT_GT(shot.count({0.9f, -0.92f, 1.2f, -0.62f}, litOrange), 100) << "Start";
        EXPECT_GT(shot.count({1.02f, -0.54f, 1.28f, -0.28f}, darkRed), 100) << "Exit";
        EXPECT_GT(shot.count({1.09f, -0.2f, 1.31f, 0.03f}, darkRed), 50) << "About";
        EXPECT_GT(shot.count({1.11f, 0.1f, 1.31f, 0.3f}, darkRed), 50) << "the sound button";
    }

    // Start plays the first level: its title comes in where the spiral was.
    clickAt(StartX, StartY);
    ASSERT_TRUE(waitFor([](const Screenshot& shot) { return levelShown(shot) && shot.count(TitleBand, titleRed) > 100; },
                        StepTimeout, "level 1 with its title"));

    // Escape pauses; Continue goes back to the level.
    press("Escape");
    ASSERT_TRUE(waitFor(pauseShown, StepTimeout, "the pause screen with its two buttons"));
    clickAt(OverlayActionX, OverlayButtonY);
    ASSERT_TRUE(waitFor(levelShown, StepTimeout, "the level again after Continue"));

    // The pause screen's main-menu button leads to the title screen.
    press("Escape");
    ASSERT_TRUE(waitFor(pauseShown, StepTimeout, "the pause screen again"));
    clickAt(OverlayMainX, OverlayButtonY);
    ASSERT_TRUE(waitFor(menuShown, StepTimeout, "the title screen after the main-menu button"));

    // About shows the credits on their bubbles; OK returns.
    clickAt(AboutX, AboutY);
    const auto creditsShown = [](const Screenshot& shot) {
        return shot.count(TitleBand, titleRed) > 300 && shot.count(Credits, titleRed) > 1500
               && shot.count(Spiral, stemOrange) < 100;
    };
    ASSERT_TRUE(waitFor(creditsShown, StepTimeout, "the credits"));
    // The title screen fading out, its stem already dim, can pass for the credits for a
    // moment; a click then still lands on it. Seen again after the fade, they are the credits.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_TRUE(waitFor(creditsShown, StepTimeout, "the credits after their fade"));
    clickAt(OkX, OkY);
    ASSERT_TRUE(waitFor(menuShown, StepTimeout, "the title screen after OK"));

    // The sound button mutes: its loudspeaker is struck through, and the settings keep it.
    clickAt(SoundX, SoundY);
    ASSERT_TRUE(waitFor(muted, StepTimeout, "the loudspeaker struck through"));
    clickAt(ExitX, ExitY);
    ASSERT_TRUE(game.waitForExit(StepTimeout)) << "Exit did not end the game";
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_NE(settingsText().find("volume: 0\n"), std::string::npos) << settingsText();
}

TEST_F(MenuFlow, TheSoundButtonUnmutesWhatASettingsFileMuted)
{
    {
        std::filesystem::create_directories(dataHome.path() + "/Verda");
        std::ofstream muting(dataHome.path() + "/Verda/settings");
        muting << "{\n\tlevel: [1],\n\tvolume: 0\n}\n";
    }
    GameProcess game(BuildDir, dataHome.path(), {"-2"});
    ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
    ASSERT_TRUE(waitFor(menuShown, LoadTimeout, "the title screen"));
    pointAt(SoundX, SoundY, false); // lit by the hovering mouse
    ASSERT_TRUE(waitFor(muted, StepTimeout, "the loudspeaker struck through"));
    clickAt(SoundX, SoundY);
    ASSERT_TRUE(waitFor(unmuted, StepTimeout, "the loudspeaker without its stroke"));

    // Escape quits through the fade, as Exit does.
    press("Escape");
    ASSERT_TRUE(game.waitForExit(StepTimeout)) << "Escape did not end the game";
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_NE(settingsText().find("volume: 1\n"), std::string::npos) << settingsText();
}

} // namespace
} // namespace verda::e2e
