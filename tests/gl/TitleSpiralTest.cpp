// The title screen's spiral and the box the menu's mask is clipped to: nothing the spiral
// draws lies outside it, on any page and at any sway.
#include "FakeClock.h"
#include "GlTestSupport.h"

#include "app/Game.h"
#include "render/Render.h"
#include "services/Settings.h"
#include "ui/MainMenu.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace verda {
namespace {

constexpr int Width = 640;
constexpr int Height = 360;

TEST(TitleSpiral, DrawsNothingOutsideTheBoxItsMaskIsClippedTo)
{
    ASSERT_TRUE(test::glContext().ok()) << "no offscreen GL ES 2 context";
    test::ensureRenderer(Width, Height);
    Render& render = Render::instance();
    render.setAdaptiveScale(false);
    // Progress that starts the menu on pages 0, 1 and 2: the spiral zoomed 1, 1.9 and 3.6
    // times about its centre, its outer turns running off the screen.
    for (const int won : {0, 20, 40}) {
        SCOPED_TRACE(testing::Message() << won << " levels won");
        Settings progress("");
        for (int level = 0; level < won; ++level)
            progress.levels[static_cast<std::size_t>(level)] = 1;
        progress.updateUnlocked();
        Game game(test::stillClock);
        auto* menu = new MainMenu(progress);
        game.addChapter(menu);
        game.resize(Width, Height);
        for (int frame = 0; frame < 400; ++frame) {
            menu->update(20);
            if (frame % 100 != 99)
                continue;
            render.beginFrame({0.0f, 0.0f}, 0);
            menu->drawLevels();
            const int w = render.targets().sceneFbo().width;
            const int h = render.targets().sceneFbo().height;
            const std::vector<std::uint8_t> scene = test::readPixels(0, 0, w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDisable(GL_BLEND);

            // The box in scene pixels, and one pixel more: lines are a pixel on either side.
            const std::array<float, 4> box = menu->spiralOnScreen();
            const auto pixel = [](float clip, int size) { return (clip * 0.5f + 0.5f) * static_cast<float>(size); };
            const float left = pixel(box[0], w) - 1.0f;
            const float bottom = pixel(box[1], h) - 1.0f;
            const float right = pixel(box[2], w) + 1.0f;
            const float top = pixel(box[3], h) + 1.0f;
            int lit = 0;
            int outside = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const std::uint8_t* p = &scene[static_cast<std::size_t>((y * w + x) * 4)];
                    if (p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0)
                        continue;
                    ++lit;
                    const float cx = static_cast<float>(x) + 0.5f;
                    const float cy = static_cast<float>(y) + 0.5f;
                    outside += cx < left || cx > right || cy < bottom || cy > top;
                }
            EXPECT_GT(lit, w * h / 100) << "the spiral is drawn";
            EXPECT_EQ(outside, 0) << "frame " << frame;
        }
    }
    render.setAdaptiveScale(true);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace verda
