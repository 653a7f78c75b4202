#include "GlTestSupport.h"

#include "render/Render.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace verda {
namespace {

constexpr int Width = 640;
constexpr int Height = 360;

// Every scale step composites the same picture: at the full step the scene is laid over the
// background on the output, at the coarser ones (the scene smaller than the output) the
// background goes under the scene in its own target and the scene is copied out. An opaque
// band of the scene shows as itself, the background round it alike at every step.
TEST(RenderScale, EveryStepCompositesTheScenesOpaqueBandOverTheBackground)
{
    ASSERT_TRUE(test::glContext().ok()) << "no offscreen GL ES 2 context";
    test::ensureRenderer(Width, Height);
    Render& render = Render::instance();
    render.setAdaptiveScale(false);
    render.view().set({0.0f, 0.0f}, 0.5f, 0.0f);

    auto frameAt = [&render](int step) {
        render.setScaleStep(step);
        render.clocks().setMoment({100.0f, 1.0f, 1.0f, 1.0f});
        render.clocks().refreshNoiseNext();
        render.beginFrame({0.0f, 0.0f}, 0);
        const FBO& scene = render.targets().sceneFbo();
        scene.bindForDrawing();
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, scene.height / 2 - scene.height / 20, scene.width, scene.height / 10);
        glClearColor(0.9f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        render.endFrame(&render.targets().snapshotFbo(), {0, 0, 0, 0});
        render.targets().snapshotFbo().bindForDrawing();
        std::vector<std::uint8_t> pixels = test::readPixels(0, 0, Width, Height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixels;
    };
    // The mean of each channel over a block of the output.
    auto mean = [](const std::vector<std::uint8_t>& pixels, int x0, int y0, int size) {
        std::array<double, 3> sum{};
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x)
                for (int c = 0; c < 3; ++c)
                    sum[static_cast<std::size_t>(c)] += pixels[static_cast<std::size_t>(4 * (y * Width + x) + c)];
        for (double& value : sum)
            value /= size * size;
        return sum;
    };

    auto expectTheBand = [&mean](const std::vector<std::uint8_t>& picture) {
        const auto band = mean(picture, Width / 2 - 20, Height / 2 - 4, 8);
        EXPECT_NEAR(band[0], 0.9 * 255, 4.0);
        EXPECT_NEAR(band[1], 0.1 * 255, 4.0);
    };
    const std::vector<std::uint8_t> full = frameAt(0);
    expectTheBand(full);
    const auto fullBackground = mean(full, 100, 40, 60);
    for (int step = 1; step < RenderScaleGovernor::Steps; ++step) {
        SCOPED_TRACE(::testing::Message() << "step " << step);
        const std::vector<std::uint8_t> picture = frameAt(step);
        expectTheBand(picture);
        const auto background = mean(picture, 100, 40, 60);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(background[static_cast<std::size_t>(c)], fullBackground[static_cast<std::size_t>(c)], 4.0)
                << "channel " << c;
    }
    render.setScaleStep(0);
    render.setAdaptiveScale(true);
}

} // namespace
} // namespace verda
