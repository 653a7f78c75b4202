// A player's way through the menus of the real game, driven with xdotool and checked on a
// screenshot at every step: the title screen, a level started from it, the pause screen and
// back, the way to the main menu, the credits, the sound button and the exit.
#include "FileContents.h"
#include "GameOnDisplay.h"
#include "PrivateXServer.h"
#include "Screen.h"
#include "TitleScreen.h"
#include "Waiting.h"
#include "Xdotool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

namespace verda::e2e {
namespace {

// Shaders compile slowly on a software renderer, the more so beside other tests.
constexpr int LoadTimeout = 90000;
constexpr int StepTimeout = 20000;

using MainMenuLayout::About;
using MainMenuLayout::Exit;
using MainMenuLayout::Options;
using MainMenuLayout::Sound;
using MainMenuLayout::Start;
using test::Rgb;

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
// The yellow of the choice taken on the options screen.
bool chosenYellow(Rgb p)
{
    return p.r > 200 && p.g > 150 && p.b < 120;
}

// One screenshot of the whole screen, looked at in view units.
class Screenshot {
public:
    explicit Screenshot(test::Screen captured) : screen(std::move(captured)) {}

    bool empty() const { return screen.empty(); }

    // How many pixels of a view rectangle have the colour.
    int count(ViewBox box, const std::function<bool(Rgb)>& colour) const
    {
        const test::WindowPixel topLeft = test::windowPixel({box.left, box.top}, screen.width, screen.height);
        const test::WindowPixel bottomRight = test::windowPixel({box.right, box.bottom}, screen.width, screen.height);
        return screen.count(topLeft.x, topLeft.y, bottomRight.x + 1, bottomRight.y + 1, colour);
    }

private:
    test::Screen screen;
};

// Where things are, in view units.
constexpr ViewBox TitleBand{-0.7f, 0.68f, 0.7f, 0.98f};
constexpr ViewBox Spiral{-0.9f, -0.9f, 0.7f, 0.4f};
constexpr ViewBox OverlayTitle{-0.5f, 0.2f, 0.5f, 0.5f};
constexpr ViewBox MainMenuButton{-0.93f, -0.53f, -0.67f, -0.27f};
constexpr ViewBox ContinueButton{0.6f, -0.6f, 1.0f, -0.2f};
constexpr ViewBox Credits{-1.05f, -0.55f, 1.05f, 0.6f};
constexpr Vec2 OverlayMain{-0.8f, -0.4f}, OverlayAction{0.8f, -0.4f};
constexpr Vec2 Ok{0.0f, -0.725f};
// The options screen's two palettes, and a place on it away from every control.
constexpr MenuControlPlace StandardChoice{{-0.22f, 0.2f}, 0.15f}, ColourBlindChoice{{0.12f, 0.2f}, 0.15f};
constexpr Vec2 AwayFromTheOptions{-1.2f, -0.7f};

// The box a title-screen button's picture lies in.
ViewBox around(const MenuControlPlace& button)
{
    const float reach = 0.85f * button.radius;
    return {button.centre.x - reach, button.centre.y - reach, button.centre.x + reach, button.centre.y + reach};
}

// The stroke through the loudspeaker, beside its box and away from its cone and ring.
ViewBox strokeEnd(float direction)
{
    const float x = Sound.centre.x + direction * 0.55f * Sound.radius;
    const float y = Sound.centre.y + direction * 0.55f * Sound.radius;
    return {x - 0.006f, y - 0.006f, x + 0.006f, y + 0.006f};
}

class MenuFlow : public GameOnDisplay {
protected:
    static Screenshot shoot() { return Screenshot(test::captureScreen()); }

    // Takes screenshots until one shows what is asked for; false when none did in time.
    static bool waitFor(const std::function<bool(const Screenshot&)>& shows, int milliseconds, const std::string& what)
    {
        Screenshot shot{test::Screen()};
        const auto showing = [&] {
            shot = shoot();
            return !shot.empty() && shows(shot);
        };
        if (test::waitUntil(showing, milliseconds, 200))
            return true;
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

    void pointAt(Vec2 view) { ASSERT_TRUE(test::pointAtView(x11, view)); }
    void clickAt(Vec2 view) { ASSERT_TRUE(test::clickAtView(x11, view)); }
    static void press(const std::string& key) { ASSERT_TRUE(test::pressKey(key)); }

    std::string settingsText() const { return test::readFile(dataHome.path() + "/Verda/settings"); }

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
    test::Process game = startGame(BuildDir, dataHome.path(), {"-2"});
    ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
    ASSERT_TRUE(waitFor(menuShown, LoadTimeout, "the title and the level spiral"));
    // The four buttons: Start lit orange, the other three in dark red.
    {
        const Screenshot shot = shoot();
        EXPECT_GT(shot.count(around(Start), litOrange), 100) << "Start";
        EXPECT_GT(shot.count(around(Exit), darkRed), 100) << "Exit";
        EXPECT_GT(shot.count(around(About), darkRed), 50) << "About";
        EXPECT_GT(shot.count(around(Sound), darkRed), 50) << "the sound button";
    }

    // Start plays the first level: its title comes in where the spiral was.
    clickAt(Start.centre);
    ASSERT_TRUE(waitFor([](const Screenshot& shot) { return levelShown(shot) && shot.count(TitleBand, titleRed) > 100; },
                        StepTimeout, "level 1 with its title"));

    // Escape pauses; Continue goes back to the level.
    press("Escape");
    ASSERT_TRUE(waitFor(pauseShown, StepTimeout, "the pause screen with its two buttons"));
    clickAt(OverlayAction);
    ASSERT_TRUE(waitFor(levelShown, StepTimeout, "the level again after Continue"));

    // The pause screen's main-menu button leads to the title screen.
    press("Escape");
    ASSERT_TRUE(waitFor(pauseShown, StepTimeout, "the pause screen again"));
    clickAt(OverlayMain);
    ASSERT_TRUE(waitFor(menuShown, StepTimeout, "the title screen after the main-menu button"));

    // About shows the credits on their bubbles; OK returns.
    clickAt(About.centre);
    const auto creditsShown = [](const Screenshot& shot) {
        return shot.count(TitleBand, titleRed) > 300 && shot.count(Credits, titleRed) > 1500
               && shot.count(Spiral, stemOrange) < 100;
    };
    ASSERT_TRUE(waitFor(creditsShown, StepTimeout, "the credits"));
    // The title screen fading out, its stem already dim, can pass for the credits for a
    // moment; a click then still lands on it. Seen again after the fade, they are the credits.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_TRUE(waitFor(creditsShown, StepTimeout, "the credits after their fade"));
    clickAt(Ok);
    ASSERT_TRUE(waitFor(menuShown, StepTimeout, "the title screen after OK"));

    // The sound button mutes: its loudspeaker is struck through, and the settings keep it.
    clickAt(Sound.centre);
    ASSERT_TRUE(waitFor(muted, StepTimeout, "the loudspeaker struck through"));
    clickAt(Exit.centre);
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
    test::Process game = startGame(BuildDir, dataHome.path(), {"-2"});
    ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
    ASSERT_TRUE(waitFor(menuShown, LoadTimeout, "the title screen"));
    pointAt(Sound.centre); // lit by the hovering mouse
    ASSERT_TRUE(waitFor(muted, StepTimeout, "the loudspeaker struck through"));
    clickAt(Sound.centre);
    ASSERT_TRUE(waitFor(unmuted, StepTimeout, "the loudspeaker without its stroke"));

    // Escape quits through the fade, as Exit does.
    press("Escape");
    ASSERT_TRUE(game.waitForExit(StepTimeout)) << "Escape did not end the game";
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_NE(settingsText().find("volume: 1\n"), std::string::npos) << settingsText();
}

// A palette chosen on the options screen is saved at once and shown chosen again at the next
// start.
TEST_F(MenuFlow, AnOptionChosenIsShownAgainAtTheNextStart)
{
    const auto chosen = [](const MenuControlPlace& choice, const MenuControlPlace& other) {
        return [&choice, &other](const Screenshot& shot) {
            return shot.count(around(choice), chosenYellow) > 100 && shot.count(around(other), chosenYellow) < 20;
        };
    };
    const auto openOptions = [this] {
        ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
        ASSERT_TRUE(waitFor(menuShown, LoadTimeout, "the title screen"));
        clickAt(Options.centre);
        pointAt(AwayFromTheOptions);
    };
    const auto quit = [](test::Process& game) {
        press("Escape");
        // The options screen's orange sliders can pass for the spiral; Start is the title's own.
        const auto titleScreen = [](const Screenshot& shot) {
            return menuShown(shot) && shot.count(around(Start), litOrange) > 100;
        };
        ASSERT_TRUE(waitFor(titleScreen, StepTimeout, "the title screen after Escape"));
        press("Escape");
        ASSERT_TRUE(game.waitForExit(StepTimeout)) << "Escape did not end the game";
        EXPECT_EQ(game.exitCode(), 0);
    };
    {
        test::Process game = startGame(BuildDir, dataHome.path(), {"-2"});
        openOptions();
        ASSERT_TRUE(waitFor(chosen(StandardChoice, ColourBlindChoice), StepTimeout, "the standard palette chosen"));
        clickAt(ColourBlindChoice.centre);
        pointAt(AwayFromTheOptions);
        ASSERT_TRUE(waitFor(chosen(ColourBlindChoice, StandardChoice), StepTimeout, "the colour-blind palette chosen"));
        EXPECT_NE(test::readFile(dataHome.path() + "/Verda/options").find("palette: \"colourblind\""),
                  std::string::npos);
        quit(game);
    }
    test::Process game = startGame(BuildDir, dataHome.path(), {"-2"});
    openOptions();
    ASSERT_TRUE(waitFor(chosen(ColourBlindChoice, StandardChoice), StepTimeout, "the colour-blind palette still chosen"));
    quit(game);
}

// On a portrait screen and at 5:4 the title screen is whole, its layout scaled down to the
// screen's width: Start is where the layout puts it, a click on it plays level 1, and the
// pause screen and the title screen lead out of the game.
TEST_F(MenuFlow, OnAPortraitScreenAndAtFiveByFourAPlayerStartsLevelOneAndLeaves)
{
    for (const char* size : {"1080x1920x24", "1280x1024x24"}) {
        SCOPED_TRACE(size);
        test::PrivateXServer server({"-screen", "0", size});
        ASSERT_FALSE(server.display().empty()) << "could not start Xvfb";
        ScopedDisplay display(server.display());
        test::X11Session screen;
        ASSERT_TRUE(screen.connected());
        test::Process game = startGame(BuildDir, dataHome.path(), {"-2"});
        ASSERT_TRUE(screen.waitForWindows(Title, 1, WindowTimeout));
        ASSERT_TRUE(waitFor(menuShown, LoadTimeout, "the title and the level spiral"));
        {
            const Screenshot shot = shoot();
            EXPECT_GT(shot.count(around(Start), litOrange), 100) << "Start";
            for (const MenuControlPlace* button : {&Exit, &About, &Sound, &Options})
                EXPECT_GT(shot.count(around(*button), darkRed), 40)
                    << "the button at " << button->centre.x << ", " << button->centre.y;
        }
        ASSERT_TRUE(test::clickAtView(screen, Start.centre));
        ASSERT_TRUE(waitFor([](const Screenshot& shot) { return levelShown(shot) && shot.count(TitleBand, titleRed) > 100; },
                            StepTimeout, "level 1 with its title"));
        // And the way out: the pause screen's buttons where the layout puts them, its
        // main-menu button back to the title screen, Exit there.
        press("Escape");
        ASSERT_TRUE(waitFor(pauseShown, StepTimeout, "the pause screen with its two buttons"));
        ASSERT_TRUE(test::clickAtView(screen, OverlayMain));
        ASSERT_TRUE(waitFor(menuShown, StepTimeout, "the title screen after the main-menu button"));
        ASSERT_TRUE(test::clickAtView(screen, Exit.centre));
        ASSERT_TRUE(game.waitForExit(StepTimeout)) << "Exit did not end the game";
        EXPECT_EQ(game.exitCode(), 0);
    }
}

} // namespace
} // namespace verda::e2e
