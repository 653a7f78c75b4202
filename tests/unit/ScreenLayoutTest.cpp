// The menus and overlays on screens of every common shape, from a portrait tablet to 21:9:
// every control and every level circle that can be chosen lies whole on the screen and is
// reached by a press on it; at 16:9 and wider the layout is the designed one.
#include "FakeClock.h"
#include "TemporaryFolder.h"

#include "app/Game.h"
#include "play/World.h"
#include "services/Options.h"
#include "services/Settings.h"
#include "ui/Button.h"
#include "ui/ChapterAbout.h"
#include "ui/ChapterOptions.h"
#include "ui/HyperLink.h"
#include "ui/MainMenu.h"
#include "ui/MainMenuLayout.h"
#include "ui/OverlayChapters.h"
#include "ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace verda {
namespace {

struct Screen {
    const char* name;
    int width;
    int height;
};

constexpr Screen Screens[] = {
    {"portrait 9:16", 1080, 1920}, {"portrait 3:4", 768, 1024}, {"5:4", 1280, 1024},  {"4:3", 1024, 768},
    {"16:10", 1280, 800},          {"16:9", 1280, 720},         {"16:9 large", 1920, 1080}, {"21:9", 2560, 1080},
};

// Where a point of a chapter is drawn, in window pixels (x right, y down), by its projection.
Vec2 pixelOf(const Chapter& chapter, Vec2 point)
{
    const Mat4& p = chapter.projection();
    const Vec2 clip{p[0] * point.x + p[12], p[5] * point.y + p[13]};
    return {(clip.x + 1.0f) * 0.5f * static_cast<float>(chapter.viewportWidth()),
            (1.0f - clip.y) * 0.5f * static_cast<float>(chapter.viewportHeight())};
}

// Whether a circle of the chapter lies whole on the screen.
bool onScreen(const Chapter& chapter, Vec2 centre, float radius)
{
    const Vec2 low = pixelOf(chapter, centre - Vec2{radius, radius});
    const Vec2 high = pixelOf(chapter, centre + Vec2{radius, radius});
    return low.x >= 0.0f && high.x <= static_cast<float>(chapter.viewportWidth()) && high.y >= 0.0f
           && low.y <= static_cast<float>(chapter.viewportHeight());
}

// A point a press on a control reaches it at, and how far the control reaches from it.
struct ControlPlace {
    Vec2 point;
    float reach;
};
ControlPlace placeOf(const Control* control)
{
    if (const auto* button = dynamic_cast<const Button*>(control))
        return {button->centre, button->radius};
    if (const auto* slider = dynamic_cast<const Slider*>(control))
        return {slider->knob(), Slider::KnobRadius};
    if (const auto* link = dynamic_cast<const HyperLink*>(control))
        return {link->position + Vec2{link->size.y, link->size.y} * 0.5f, link->size.y * 0.5f};
    return {{}, 0.0f};
}

// The game's chapters over a title screen's progress; nothing is read from or written to the
// player's files.
struct Menus {
    explicit Menus(const Settings& startingProgress) : progress(startingProgress)
    {
        auto* world = new World();
        world->useSettings(&progress);
        game.useOptions(&options);
        game.addChapter(world);
        game.addChapter(menu = new MainMenu(progress));
        game.addChapter(new ChapterPause());
        game.addChapter(new ChapterLevelCompleted());
        game.addChapter(new ChapterLevelFailed());
        game.addChapter(new ChapterAbout());
        game.addChapter(new ChapterGameOver());
        game.addChapter(new ChapterOptions(options, progress));
    }

    test::TemporaryFolder folder{"layout"};
    Options options{folder.path() + "/options"};
    Settings progress;
    Game game{test::stillClock};
    MainMenu* menu = nullptr;
};

TEST(ScreenLayout, EveryControlIsWholeOnTheScreenAndAPressOnItReachesIt)
{
    Menus menus{Settings("")};
    Game& game = menus.game;
    for (const Screen& screen : Screens) {
        SCOPED_TRACE(screen.name);
        game.resize(screen.width, screen.height);
        for (Chapter* chapter : game.chapters()) {
            SCOPED_TRACE(testing::Message() << "chapter " << chapter->id());
            for (Control* control : chapter->controls()) {
                const ControlPlace place = placeOf(control);
                EXPECT_TRUE(onScreen(*chapter, place.point, place.reach))
                    << "a control at (" << place.point.x << ", " << place.point.y << ")";
                const Vec2 pixel = pixelOf(*chapter, place.point);
                chapter->pick(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
                EXPECT_EQ(chapter->focused(), control)
                    << "a press at (" << place.point.x << ", " << place.point.y << ")";
            }
            chapter->leave();
        }
    }
}

// Progress that shows the spiral's page and opens every level of it.
Settings everyLevelOfPage(int page)
{
    Settings progress("");
    progress.levels.fill(1);
    // The level Start would play decides the page shown.
    progress.levels[static_cast<std::size_t>(page * 20 + 7)] = 0;
    progress.updateUnlocked();
    return progress;
}

TEST(ScreenLayout, EveryLevelThatCanBeChosenIsWholeOnTheScreenAndChosenByATapOnIt)
{
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        Menus menus{everyLevelOfPage(page)};
        MainMenu* menu = menus.menu;
        for (const Screen& screen : Screens) {
            SCOPED_TRACE(screen.name);
            menus.game.resize(screen.width, screen.height);
            ASSERT_EQ(menu->page(), page);
            // The zoom settles, then the stem sways through a whole turn of its clock.
            for (int frame = 0; frame < 300; ++frame)
                menu->update(20);
            for (int frame = 0; frame < 640; ++frame) {
                menu->update(20);
                if (frame % 80 != 0)
                    continue;
                for (const SpiralNode& node : menu->spiral().nodes()) {
                    if (!node.pickable)
                        continue;
                    const Vec2 centre = menu->spiral().onScreen(node.centre, menu->zoom());
                    EXPECT_TRUE(onScreen(*menu, centre, node.radius * menu->zoom())) << "level " << node.level;
                    const Vec2 pixel = pixelOf(*menu, centre);
                    EXPECT_EQ(menu->levelAt(menu->toView(static_cast<int>(pixel.x), static_cast<int>(pixel.y))),
                              node.level);
                    for (Control* control : menu->controls()) {
                        const auto* button = static_cast<const Button*>(control);
                        EXPECT_GT(length(centre - button->centre), node.radius * menu->zoom() + button->radius)
                            << "level " << node.level << " under a button";
                    }
                }
            }
        }
    }
}

TEST(ScreenLayout, AtSixteenByNineAndWiderNothingMoves)
{
    Menus menus{Settings("")};
    Game& game = menus.game;
    const MainMenu* menu = menus.menu;
    for (const Screen& screen : Screens) {
        const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
        if (aspect < 16.0f / 9.0f - 1e-6f)
            continue;
        SCOPED_TRACE(screen.name);
        game.resize(screen.width, screen.height);
        const Mat4 designed = Mat4::chapterProjection(aspect);
        for (const Chapter* chapter : game.chapters())
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(chapter->projection()[i], designed[i]) << "chapter " << chapter->id();
        EXPECT_EQ(menu->toView(0, 0).x, -aspect);
        EXPECT_EQ(menu->toView(0, 0).y, 1.0f);
    }
    // The title screen's buttons where they were designed, and the first page of the spiral
    // not lifted.
    const struct {
        const Button* button;
        Vec2 centre;
        float radius;
    } designed[] = {
        {menu->startButton(), {1.05f, -0.77f}, 0.175f},
        {menu->exitButton(), {1.15f, -0.41f}, 0.15f},
        {menu->aboutButton(), {1.2f, -0.087f}, 0.125f},
        {menu->soundButton(), {1.21f, 0.2f}, 0.11f},
    };
    for (const auto& place : designed) {
        EXPECT_EQ(place.button->centre, place.centre);
        EXPECT_EQ(place.button->radius, place.radius);
    }
    EXPECT_EQ(menu->spiral().lift(1.0f), 0.0f);
}

} // namespace
} // namespace verda
