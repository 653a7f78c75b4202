// The title screen's name and buttons, drawn into the menu layer when they change and laid
// over the scene every frame: the scene they leave is the one they leave drawn straight into
// it, and nothing of them lies outside the areas the layer is laid over.
#include "FakeClock.h"
#include "GlTestSupport.h"

#include "app/Game.h"
#include "render/MenuDrawing.h"
#include "render/Render.h"
#include "services/Settings.h"
#include "ui/Button.h"
#include "ui/MainMenu.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace verda {
namespace {

constexpr int Width = 640;
constexpr int Height = 360;

// The title's scene up to its name and buttons (the spiral and the mask), then `nameAndButtons`.
std::vector<std::uint8_t> sceneWith(Render& render, MainMenu& menu, const std::function<void()>& nameAndButtons)
{
    render.beginFrame({0.0f, 0.0f}, 0);
    menu.drawLevels();
    drawMenuMask(render, menu.spiralOnScreen());
    nameAndButtons();
    const FBO& target = render.targets().sceneFbo();
    std::vector<std::uint8_t> scene = test::readPixels(0, 0, target.width, target.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_BLEND);
    return scene;
}

// On page 2 the spiral, zoomed 3.6 times, runs on under the buttons and the name, so the
// layer is laid over drawn pixels there. The looks follow one another without a new frame
// size: a button highlighted or the sound muted must draw the layer again.
TEST(MenuLayer, NameAndButtonsLaidOverTheSceneAsDrawnIntoIt)
{
    ASSERT_TRUE(test::glContext().ok()) << "no offscreen GL ES 2 context";
    test::ensureRenderer(Width, Height);
    Render& render = Render::instance();
    render.setAdaptiveScale(false);
    Settings progress("");
    for (int level = 0; level < 40; ++level)
        progress.levels[static_cast<std::size_t>(level)] = 1;
    progress.updateUnlocked();
    Game game(test::stillClock);
    auto* menu = new MainMenu(progress);
    game.addChapter(menu);
    game.resize(Width, Height);
    for (int frame = 0; frame < 300; ++frame)
        menu->update(20);
    ASSERT_EQ(menu->page(), 2);

    struct Case {
        const char* name;
        int step;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"as the menu opens", 1, [] {}},
        {"Start highlighted", 1, [menu] { menu->startButton()->highlight(); }},
        {"Start left, the sound muted and its button highlighted", 1,
         [menu] {
             menu->startButton()->unhighlight();
             menu->soundButton()->muted = true;
             menu->soundButton()->highlight();
         }},
        {"a coarser step: a smaller layer", 2, [] {}},
    };
    std::vector<std::uint8_t> previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render.setScaleStep(c.step);
        c.change();
        const std::vector<std::uint8_t> drawn = sceneWith(render, *menu, [menu] { menu->drawNameAndButtons(20); });
        const std::vector<std::uint8_t> laid = sceneWith(render, *menu, [menu] { menu->layNameAndButtons(20); });
        ASSERT_EQ(drawn.size(), laid.size());
        EXPECT_LE(test::worstDifference(drawn, laid), 2);
        if (!previous.empty() && previous.size() == drawn.size()) {
            EXPECT_GT(test::worstDifference(previous, drawn), 40) << "the new look shows";
        }
        previous = drawn;

        // The layer holds nothing outside the areas it is laid over.
        const FBO& layer = render.menuLayer().texture();
        layer.bindForDrawing();
        const std::vector<std::uint8_t> pixels = test::readPixels(0, 0, layer.width, layer.height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const std::vector<TextureArea> areas = menu->nameAndButtonsOnScreen();
        int lit = 0;
        int outside = 0;
        for (int y = 0; y < layer.height; ++y)
            for (int x = 0; x < layer.width; ++x) {
                const std::uint8_t* p = &pixels[static_cast<std::size_t>((y * layer.width + x) * 4)];
                if (p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0)
                    continue;
                ++lit;
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(layer.width);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(layer.height);
                bool inside = false;
                for (const TextureArea& area : areas)
                    inside = inside || (u >= area[0] && u <= area[2] && v >= area[1] && v <= area[3]);
                outside += !inside;
            }
        EXPECT_GT(lit, 1000) << "the name and buttons are in the layer";
        // Lines reach a pixel past their geometry, which the layer's margin covers: only that
        // pixel may lie outside the bare areas.
        EXPECT_LE(outside, lit / 20);
    }
    render.setAdaptiveScale(true);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace verda
