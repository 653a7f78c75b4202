#include "GlTestSupport.h"

#include "play/World.h"
#include "render/Render.h"
#include "render/WorldObjectDrawing.h"
#include "world/PlanetObject.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace verda {
namespace {

constexpr int Width = 640;
constexpr int Height = 360;

class SoftLightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::glContext().ok()) << "no offscreen GL ES 2 context";
        test::ensureRenderer(Width, Height);
        Render::instance().view().set({0.0f, 0.0f}, 0.5f, 0.0f);
    }

    // Fills a target with black and a small square of the given colour at its centre.
    static void paintDot(const FBO& target, int size, const std::array<float, 4>& color)
    {
        target.bindForDrawing();
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(target.width / 2 - size / 2, target.height / 2 - size / 2, size, size);
        glClearColor(color[0], color[1], color[2], color[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    }

    // The green channel of a target along a line through its centre, in steps of (dx, dy).
    static std::vector<int> lineThroughCentre(const FBO& target, int dx, int dy, int reach)
    {
        target.bindForDrawing();
        const std::vector<std::uint8_t> pixels = test::readPixels(0, 0, target.width, target.height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        std::vector<int> line;
        for (int i = -reach; i <= reach; ++i) {
            const int x = target.width / 2 + i * dx;
            const int y = target.height / 2 + i * dy;
            line.push_back(pixels[static_cast<std::size_t>(4 * (y * target.width + x) + 1)]);
        }
        return line;
    }

    // Draws an opaque band across the scene and the foreground star over it, into the snapshot.
    static void expectStarInFrontOfBand(Render& render);

    // A soft spot has one peak and falls off steadily on both sides: no copies of the point
    // (the fault of taps at offsets, which showed a star as four dots).
    static void expectOneSmoothPeak(const std::vector<int>& line, int minimumWidth)
    {
        std::size_t peak = 0;
        for (std::size_t i = 0; i < line.size(); ++i)
            if (line[i] > line[peak])
                peak = i;
        ASSERT_GT(line[peak], 0);
        const std::size_t middle = line.size() / 2;
        EXPECT_LE(std::abs(static_cast<int>(peak) - static_cast<int>(middle)), 1) << "peak off centre";
        for (std::size_t i = peak; i + 1 < line.size(); ++i)
            EXPECT_LE(line[i + 1], line[i] + 1) << "rises again at " << i + 1;
        for (std::size_t i = peak; i > 0; --i)
            EXPECT_LE(line[i - 1], line[i] + 1) << "rises again at " << i - 1;
        int lit = 0;
        for (const int value : line)
            lit += value > 0;
        EXPECT_GE(lit, minimumWidth) << "not spread";
    }
};

// The bloom of a small bright spot of the scene, and the overlay's softened copy of a small
// star of the snapshot: across, down and along the diagonal each is one smooth hill.
TEST_F(SoftLightTest, BloomAndSoftSnapshotSpreadAPointWithoutCopies)
{
    Render& render = Render::instance();
    const struct {
        int dx, dy;
    } directions[] = {{1, 0}, {0, 1}, {1, 1}};

    render.beginFrame({0.0f, 0.0f}, 20);
    paintDot(render.targets().sceneFbo(), 4, {1.0f, 1.0f, 1.0f, 1.0f});
    render.endFrame(&render.targets().snapshotFbo(), {0, 0, 0, 0});
    for (const auto& d : directions) {
        SCOPED_TRACE(::testing::Message() << "bloom along " << d.dx << ", " << d.dy);
        expectOneSmoothPeak(lineThroughCentre(render.targets().bloomFbo(), d.dx, d.dy, 12), 5);
    }

    // A new snapshot (the overlay softens it afresh) painted black with a small star.
    paintDot(render.targets().snapshotFbo(), 3, {1.0f, 1.0f, 1.0f, 1.0f});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    render.beginFrame({0.0f, 0.0f}, 20);
    render.drawTitle("", {1.0f, 1.0f, 1.0f, 1.0f}, Mat4::chapterProjection(render.view().aspect()));
    render.endOverlayFrame({0.2f, 0.3f, 0.6f, 1.0f});
    for (const auto& d : directions) {
        SCOPED_TRACE(::testing::Message() << "soft snapshot along " << d.dx << ", " << d.dy);
        expectOneSmoothPeak(lineThroughCentre(render.targets().snapshotSoftFbo(), d.dx, d.dy, 12), 5);
    }
}

// The level's foreground star stands in front of the scene at every scale step (at the
// coarser ones it is laid over the scene before the scene is magnified): an opaque branch
// across its core disappears in its light, while away from the star the branch shows.
TEST_F(SoftLightTest, ForegroundStarLiesInFrontOfTheScene)
{
    Render& render = Render::instance();
    render.setAdaptiveScale(false);
    for (int step = 0; step < RenderScaleGovernor::Steps; ++step) {
        SCOPED_TRACE(::testing::Message() << "scale step " << step);
        render.setScaleStep(step);
        expectStarInFrontOfBand(render);
    }
    render.setScaleStep(0);
    render.setAdaptiveScale(true);
}

void SoftLightTest::expectStarInFrontOfBand(Render& render)
{
    render.beginFrame({0.0f, 0.0f}, 20);
    // An opaque red band across the middle of the scene, where the star stands.
    render.targets().sceneFbo().bindForDrawing();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, render.targets().sceneFbo().height / 2 - 4, render.targets().sceneFbo().width, 8);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    render.endFrame(&render.targets().snapshotFbo(), {0.3f, 0.6f, 1.0f, 0.3f});
    render.targets().snapshotFbo().bindForDrawing();
    const std::vector<std::uint8_t> core = test::readPixels(Width / 2, Height / 2, 1, 1);
    const std::vector<std::uint8_t> edge = test::readPixels(4, Height / 2, 1, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_GT(core[1], 200) << "the star's white-hot core";
    EXPECT_GT(core[2], 200) << "the star's white-hot core";
    EXPECT_GT(edge[0], 200) << "the band away from the star";
    EXPECT_LT(edge[1], 60) << "the band away from the star";
}

// A black hole's swirl reaches half its radius again beyond it: a hole just off the edge of
// the view whose swirl shows is drawn and marked visible; a planet there is not.
TEST_F(SoftLightTest, BlackHoleCountsAsVisibleWhileItsSwirlShows)
{
    Render& render = Render::instance();
    render.view().set({0.0f, 0.0f}, 1.0f, 0.0f);
    World world; // empties the level's lists when it goes
    const float edge = render.view().viewRect()[2];
    auto* hole = new BlackHole({edge + 0.2f * 1.3f, 0.0f}, 0.2f);
    blackHoles.push_back(hole);
    auto* plain = new PlanetObject({edge + 0.2f * 1.3f, 0.5f}, 0.2f);
    auto* far = new BlackHole({edge + 0.2f * 1.6f, -0.5f}, 0.2f);
    blackHoles.push_back(far);
    render.beginFrame({0.0f, 0.0f}, 20);
    render.programs().useProgram(Program::Blackhole);
    drawBlackHole(render, *hole);
    drawBlackHole(render, *far);
    drawPlanet(render, *plain);
    render.endFrame(&render.targets().snapshotFbo(), {0, 0, 0, 0});
    EXPECT_TRUE(hole->visible);
    EXPECT_FALSE(far->visible);
    EXPECT_FALSE(plain->visible);
    world.clearLevel();
}

} // namespace
} // namespace verda
