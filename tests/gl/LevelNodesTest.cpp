#include "GlTestSupport.h"

#include "render/MenuDrawing.h"
#include "render/Render.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace verda {
namespace {

constexpr int Width = 640;
constexpr int Height = 360;

// Stalks at several angles, circles large and small, two overlapping where the additive
// blending shows whether anything is drawn twice or missed.
const std::vector<LevelNodeShape> Nodes = {
    {{-1.2f, -0.6f}, {-1.0f, -0.3f}, {-1.0f, -0.2f}, 0.1f},
    {{-0.3f, 0.4f}, {0.2f, 0.45f}, {0.3f, 0.45f}, 0.1f},
    {{0.4f, -0.7f}, {0.5f, -0.2f}, {0.5f, -0.05f}, 0.15f},
    {{0.6f, -0.1f}, {0.62f, 0.0f}, {0.6f, 0.05f}, 0.05f},
    {{1.0f, 0.5f}, {0.9f, 0.6f}, {0.85f, 0.65f}, 0.02f},
};

std::vector<std::uint8_t> drawnNodes(Render& render, const Mat4& matrix, bool batched)
{
    const Color colour = {1.0f, 0.6f, 0.2f, 0.9f};
    render.sceneFbo.bindForDrawing();
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (batched) {
        drawLevelNodes(render, matrix, Nodes, colour);
    } else {
        // The renderer's own line and circle outline, one node at a time.
        for (const LevelNodeShape& node : Nodes) {
            render.useProgram(&render.stdProgram);
            render.stdProgram.setTransform(matrix);
            render.stdProgram.setColor(colour);
            render.drawLine(matrix, node.stalkBase, node.stalkEnd);
            render.useProgram(&render.circleProgram);
            render.circleProgram.setColor(colour);
            render.drawCircle(node.radius, matrix, node.centre);
        }
    }
    glDisable(GL_BLEND);
    std::vector<std::uint8_t> pixels = test::readPixels(0, 0, render.sceneFbo.width, render.sceneFbo.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

// The title screen draws each colour's nodes in one batch: the same stalks and one-pixel
// circle outlines as the renderer's line and circle draw one node at a time.
TEST(LevelNodes, OneBatchDrawsWhatTheLineAndCircleDraw)
{
    ASSERT_TRUE(test::glContext().ok()) << "no offscreen GL ES 2 context";
    test::ensureRenderer(Width, Height);
    Render& render = Render::instance();
    render.adaptiveScale = false;
    render.setScaleStep(0);
    render.beginFrame({0.0f, 0.0f}, 0);
    const Mat4 matrix = Mat4::chapterProjection(render.aspect);
    const std::vector<std::uint8_t> reference = drawnNodes(render, matrix, false);
    const std::vector<std::uint8_t> batched = drawnNodes(render, matrix, true);
    ASSERT_EQ(reference.size(), batched.size());
    int lit = 0;
    int differing = 0;
    for (std::size_t i = 0; i < reference.size(); i += 4) {
        lit += reference[i] > 0;
        for (std::size_t c = 0; c < 4; ++c)
            if (std::abs(static_cast<int>(reference[i + c]) - static_cast<int>(batched[i + c])) > 2) {
                ++differing;
                break;
            }
    }
    EXPECT_GT(lit, 1000) << "the nodes were drawn";
    EXPECT_LE(differing, lit / 100) << "of " << lit << " lit pixels";
    render.adaptiveScale = true;
}

} // namespace
} // namespace verda
