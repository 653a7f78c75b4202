// The title screen's level chooser: which levels the progress opens, which page it starts on,
// which level a tap chooses on each page, and the buttons' ways out.
#include "FakeClock.h"
#include "ViewPointer.h"

#include "app/Game.h"
#include "play/World.h"
#include "services/Settings.h"
#include "ui/Button.h"
#include "ui/ChapterAbout.h"
#include "ui/MainMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace verda {
namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

// Progress with the given levels won once; never read from or written to a file.
Settings progressWith(std::initializer_list<std::pair<int, int>> wonRanges)
{
    Settings progress("");
    for (const auto& [first, last] : wonRanges)
        for (int level = first; level <= last; ++level)
            progress.levels[static_cast<std::size_t>(level)] = 1;
    progress.updateUnlocked();
    return progress;
}

TEST(MainMenuPages, ProgressDecidesTheUnlockedLevelsAndThePages)
{
    const struct {
        const char* what;
        Settings progress;
        int unlocked;
        int lastPage;
        int startPage;
    } cases[] = {
        {"nothing won", progressWith({}), 0, 0, 0},
        {"levels 0 to 9 won", progressWith({{0, 9}}), 12, 0, 0},
        {"levels 0 to 19 won: the start page is ahead of the last", progressWith({{0, 19}}), 22, 0, 1},
        {"levels 0 to 21 won", progressWith({{0, 21}}), 24, 1, 1},
        {"levels 0 to 44 won", progressWith({{0, 44}}), 47, 2, 2},
        {"all but the last won", progressWith({{0, 48}}), 49, 2, 2},
        {"everything won", progressWith({{0, 49}}), 49, 2, 0},
        {"the last won, level 7 never", progressWith({{0, 6}, {8, 49}}), 49, 2, 0},
        {"the last won, level 30 never", progressWith({{0, 29}, {31, 49}}), 49, 2, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.progress.unlocked, c.unlocked) << c.what;
        EXPECT_EQ(MainMenu::lastPage(c.progress), c.lastPage) << c.what;
        EXPECT_EQ(MainMenu::startPage(c.progress), c.startPage) << c.what;
    }
}

TEST(MainMenuPages, SpiralHasFiftyNodesAndAStemOf104Points)
{
    MenuSpiral spiral;
    spiral.grow(0.3f, 1);
    ASSERT_EQ(spiral.nodes().size(), 50u);
    EXPECT_EQ(spiral.stem().size(), 104u);
    float previousRadius = spiral.nodes()[0].radius * 2.0f;
    for (const SpiralNode& node : spiral.nodes()) {
        EXPECT_EQ(node.pickable, node.level >= 20 && node.level < 45) << node.level;
        // The later levels sit on the inner, smaller turns.
        EXPECT_LT(node.radius, previousRadius) << node.level;
        previousRadius = node.radius;
    }
}

// The menu in a game without graphics, with the world it hands the chosen level to.
class MainMenuTest : public ::testing::Test {
protected:
    void start(Settings startingProgress)
    {
        progress = std::move(startingProgress);
        world = new World();
        world->useSettings(&progress);
        game.addChapter(world);
        game.addChapter(menu = new MainMenu(progress));
        game.addChapter(about = new ChapterAbout());
        game.resize(Width, Height);
        ASSERT_EQ(game.active(), menu);
        menu->update(20);
    }

    // Where level n's circle is on the screen now.
    Vec2 levelCentre(int level) const
    {
        return menu->spiral().onScreen(menu->spiral().nodes().at(static_cast<std::size_t>(level)).centre, menu->zoom());
    }
    // Lets the zoom settle on the page's.
    void settle()
    {
        for (int i = 0; i < 200; ++i)
            menu->update(20);
    }

    Settings progress{""};
    Game game{test::stillClock};
    ViewPointer pointer{game, Width, Height};
    World* world = nullptr;
    MainMenu* menu = nullptr;
    ChapterAbout* about = nullptr;
};

TEST_F(MainMenuTest, WithNothingWonOnlyTheFirstLevelCanBeChosen)
{
    start(progressWith({}));
    EXPECT_EQ(menu->page(), 0);
    EXPECT_EQ(menu->levelAt(levelCentre(0)), 0);
    EXPECT_EQ(menu->levelAt(levelCentre(1)), -1);
    EXPECT_EQ(menu->levelAt(levelCentre(2)), -1);

    pointer.tap(levelCentre(0));
    EXPECT_EQ(game.next(), world);
    EXPECT_EQ(world->nextLevel(), 0);
}

TEST_F(MainMenuTest, OnPageOneTheLevelsFrom20To44AreChosen)
{
    start(progressWith({{0, 21}})); // unlocked 24
    ASSERT_EQ(menu->page(), 1);
    settle();
    EXPECT_NEAR(menu->zoom(), 1.9f, 1e-3f);
    for (int level : {20, 22, 24})
        EXPECT_EQ(menu->levelAt(levelCentre(level)), level);
    EXPECT_EQ(menu->levelAt(levelCentre(25)), -1) << "locked";
    EXPECT_NE(menu->levelAt(levelCentre(19)), 19) << "before the page";

    // Well outside the spiral: back to page 0, where level 19 is chosen and 24 still is.
    pointer.tap({-1.5f, 0.8f});
    EXPECT_EQ(menu->page(), 0);
    settle();
    EXPECT_NEAR(menu->zoom(), 1.0f, 1e-3f);
    EXPECT_EQ(menu->levelAt(levelCentre(19)), 19);
    EXPECT_EQ(menu->levelAt(levelCentre(24)), 24);
    EXPECT_EQ(game.next(), nullptr);

    // The middle of the spiral: page 1 again, and no further, as page 2 is not open.
    pointer.tap(MenuSpiral::Centre);
    EXPECT_EQ(menu->page(), 1);
    pointer.tap(MenuSpiral::Centre + Vec2(0.1f, 0.1f));
    EXPECT_EQ(menu->page(), 1);
    // Between the rings nothing changes.
    pointer.tap(MenuSpiral::Centre + Vec2(0.0f, 0.7f));
    EXPECT_EQ(menu->page(), 1);
}

TEST_F(MainMenuTest, APressDraggedOffALevelChoosesNothing)
{
    start(progressWith({{0, 4}}));
    ASSERT_EQ(menu->levelAt(levelCentre(3)), 3);
    pointer.press(levelCentre(3));
    EXPECT_EQ(menu->pressedLevel(), 3);
    const auto [x, y] = pointer.pixelOf(levelCentre(3) + Vec2(0.02f, 0.0f));
    game.pointerMove(0, x, y); // still on it
    EXPECT_EQ(menu->pressedLevel(), 3);
    game.pointerMove(0, 400, 80); // off it
    EXPECT_EQ(menu->pressedLevel(), -1);
    game.pointerMove(0, x, y); // back on it does not choose it again
    EXPECT_EQ(menu->hoverLevel(), 3);
    EXPECT_EQ(menu->pressedLevel(), -1);
    pointer.release(levelCentre(3));
    EXPECT_EQ(game.next(), nullptr);
    EXPECT_EQ(menu->hoverLevel(), -1);
}

TEST_F(MainMenuTest, StartPlaysTheFirstUnfinishedLevel)
{
    start(progressWith({{0, 9}}));
    pointer.tap(menu->startButton()->centre);
    EXPECT_EQ(game.next(), world);
    EXPECT_EQ(world->nextLevel(), 10);
}

TEST_F(MainMenuTest, AboutFadesToTheCreditsAndExitOrEscapeQuit)
{
    start(progressWith({}));
    pointer.tap(menu->aboutButton()->centre);
    EXPECT_EQ(game.next(), about);
    EXPECT_FALSE(game.quitting());

    menu->keyDown(27);
    EXPECT_TRUE(game.quitting());
    EXPECT_EQ(game.next(), menu);
}

TEST_F(MainMenuTest, ExitQuitsThroughTheFade)
{
    start(progressWith({}));
    pointer.tap(menu->exitButton()->centre);
    EXPECT_TRUE(game.quitting());
    EXPECT_EQ(game.next(), menu);
}

TEST_F(MainMenuTest, SoundButtonShowsTheVolumeItStartsWith)
{
    Settings quiet = progressWith({});
    quiet.volume = 0.4f;
    MainMenu quietMenu(quiet);
    EXPECT_TRUE(quietMenu.soundButton()->muted);
    Settings loud = progressWith({});
    loud.volume = 0.6f;
    MainMenu loudMenu(loud);
    EXPECT_FALSE(loudMenu.soundButton()->muted);
}

} // namespace
} // namespace verda
