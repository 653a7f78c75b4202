#include "GlTestSupport.h"

#include "render/ControlDrawing.h"
#include "render/MenuDrawing.h"
#include "render/Render.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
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

// The scene target after a draw on a cleared target, with the blending the draw leaves or sets.
std::vector<std::uint8_t> sceneAfter(Render& render, const std::function<void()>& draw)
{
    const FBO& scene = render.targets().sceneFbo();
    scene.bindForDrawing();
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    draw();
    glDisable(GL_BLEND);
    std::vector<std::uint8_t> pixels = test::readPixels(0, 0, scene.width, scene.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

// How many pixels the reference lit, and how many of all differ by more than rounding.
struct Comparison {
    int lit = 0;
    int differing = 0;
};

Comparison compare(const std::vector<std::uint8_t>& reference, const std::vector<std::uint8_t>& batched)
{
    Comparison result;
    for (std::size_t i = 0; i + 3 < reference.size() && i + 3 < batched.size(); i += 4) {
        result.lit += reference[i] > 0 || reference[i + 1] > 0;
        for (std::size_t c = 0; c < 4; ++c)
            if (std::abs(static_cast<int>(reference[i + c]) - static_cast<int>(batched[i + c])) > 2) {
                ++result.differing;
                break;
            }
    }
    return result;
}

// The same, except that a pixel also matches when one of its neighbours in the other picture
// matches it, both ways: a circle's edge a fraction of a pixel inward counts as the same, a
// node missed, doubled or out of place does not.
Comparison compareWithinAPixel(const std::vector<std::uint8_t>& reference, const std::vector<std::uint8_t>& drawn,
                               int width, int height)
{
    const auto near = [](const std::uint8_t* a, const std::uint8_t* b) {
        for (int c = 0; c < 4; ++c)
            if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > 2)
                return false;
        return true;
    };
    const auto matchedNearby = [&](const std::vector<std::uint8_t>& one, const std::vector<std::uint8_t>& other, int x,
                                   int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < width && ny < height
                    && near(&one[static_cast<std::size_t>(4 * (y * width + x))],
                            &other[static_cast<std::size_t>(4 * (ny * width + nx))]))
                    return true;
            }
        return false;
    };
    Comparison result;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(4 * (y * width + x));
            result.lit += reference[i] > 0 || reference[i + 1] > 0;
            if (!matchedNearby(reference, drawn, x, y) || !matchedNearby(drawn, reference, x, y))
                ++result.differing;
        }
    return result;
}

Render& freshScene()
{
    test::ensureRenderer(Width, Height);
    Render& render = Render::instance();
    render.setAdaptiveScale(false);
    render.setScaleStep(0);
    render.beginFrame({0.0f, 0.0f}, 0);
    return render;
}

// The title screen draws each colour's nodes in one batch: the same stalks and one-pixel
// circle outlines as the renderer's line and circle draw one node at a time (its circles with
// fewer points the smaller they are, their edges within a pixel of the renderer's).
TEST(MenuBatching, LevelNodesInOneDrawAsLinesAndCirclesOneByOne)
{
    ASSERT_TRUE(test::glContext().ok()) << "no offscreen GL ES 2 context";
    Render& render = freshScene();
    const Mat4 matrix = Mat4::chapterProjection(render.view().aspect());
    const Color colour = {1.0f, 0.6f, 0.2f, 0.9f};
    const std::vector<std::uint8_t> reference = sceneAfter(render, [&] {
        for (const LevelNodeShape& node : Nodes) {
            const ShaderProgram& flat = render.programs().useProgram(Program::Std);
            flat.setTransform(matrix);
            flat.setColor(colour);
            render.geometry().drawLine(matrix, node.stalkBase, node.stalkEnd);
            const ShaderProgram& circle = render.programs().useProgram(Program::Circle);
            circle.setColor(colour);
            render.geometry().drawCircle(node.radius, matrix, node.centre);
        }
    });
    const FBO& scene = render.targets().sceneFbo();
    const Comparison c = compareWithinAPixel(
        reference, sceneAfter(render, [&] { drawLevelNodes(render, matrix, Nodes, colour); }), scene.width,
        scene.height);
    EXPECT_GT(c.lit, 1000) << "the nodes were drawn";
    EXPECT_LE(c.differing, c.lit / 1000) << "of " << c.lit << " lit pixels";
    render.setAdaptiveScale(true);
}

// The spiral's level numbers go in one draw per run of a colour: the same picture as each
// drawn alone, where two of different colours overlap too (they still blend in order).
TEST(MenuBatching, LabelsInRunsOfAColourAsOneByOne)
{
    ASSERT_TRUE(test::glContext().ok()) << "no offscreen GL ES 2 context";
    Render& render = freshScene();
    const Mat4 matrix = Mat4::chapterProjection(render.view().aspect());
    const Color orange = {1.0f, 0.5f, 0.1f, 1.0f};
    const Color dim = {0.5f, 0.1f, 0.1f, 0.8f};
    const std::vector<CentredLabel> labels = {
        {"1", {-1.0f, -0.3f}, 0.2f, orange},  {"2", {-0.6f, -0.3f}, 0.2f, orange},
        {"13", {-0.2f, 0.1f}, 0.15f, dim},    {"14", {-0.15f, 0.12f}, 0.15f, orange},
        {"49", {0.5f, 0.5f}, 0.05f, dim},     {"50", {0.7f, -0.6f}, 0.3f, dim},
    };
    const std::vector<std::uint8_t> reference = sceneAfter(render, [&] {
        for (const CentredLabel& label : labels)
            drawCentredText(render, matrix, render.titleFont(), label.text, label.baselineCentre, label.size,
                            label.colour);
    });
    const Comparison c =
        compare(reference, sceneAfter(render, [&] { drawCentredLabels(render, matrix, render.titleFont(), labels); }));
    EXPECT_GT(c.lit, 500) << "the labels were drawn";
    EXPECT_EQ(c.differing, 0) << "of " << c.lit << " lit pixels";
    render.setAdaptiveScale(true);
}

} // namespace
} // namespace verda
