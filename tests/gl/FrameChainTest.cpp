/*
 * Runs the shared renderer through whole frames on an offscreen GL ES 2 context and checks what is
 * left behind: bindings, viewport, blending, the current program and pixels read back. A frame
 * goes from beginFrame to endFrame, which delivers to the screen or to the snapshot target; the
 * overlay tests then draw a title and finish with endOverlayFrame, which composites over that
 * snapshot. The renderer is a singleton, so its state carries over between tests. The last two
 * tests check how a shader program and a render target keep and give up their GL names.
 */
#include "GlTestSupport.h"

#include "render/Render.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

namespace verda {
namespace {

constexpr int Width = 640;
constexpr int Height = 360;

class FrameChainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure here returns before ensureRenderer, and GoogleTest then skips the test body,
        // so no drawing is tried without a context.
        ASSERT_TRUE(test::glContext().ok()) << "no offscreen GL ES 2 context";
        test::ensureRenderer(Width, Height);
    }

    static GLint integer(GLenum what)
    {
        // A query GL rejects writes nothing, so it reads as 0 rather than as garbage.
        GLint value = 0;
        glGetIntegerv(what, &value);
        return value;
    }
    static std::array<GLint, 4> viewport()
    {
        std::array<GLint, 4> value{};
        glGetIntegerv(GL_VIEWPORT, value.data());
        return value;
    }
};

// What a frame leaves behind is what the next drawing relies on: the chapters draw controls
// straight on the screen after endFrame, the world hands a snapshot to the overlays.
TEST_F(FrameChainTest, EndFrameLeavesTheStateTheNextDrawingExpects)
{
    Render& render = Render::instance();
    struct Case {
        const char* name;
        FBO* target;
        std::array<float, 4> forestar;
    };
    const Case cases[] = {
        {"to the screen", nullptr, {0, 0, 0, 0}},
        {"to the screen with a foreground star", nullptr, {1.0f, 0.8f, 0.5f, 1.0f}},
        {"into the snapshot", &render.targets().snapshotFbo(), {0, 0, 0, 0}},
    };
    const std::array<GLint, 4> whole = {0, 0, Width, Height};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render.beginFrame({0.0f, 0.0f}, 20);
        EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(render.targets().sceneFbo().framebuffer));
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        render.endFrame(c.target, c.forestar);
        EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING), 0);
        EXPECT_EQ(viewport(), whole);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
        // With a target the check only rules out Std; which program stays current is left open.
        if (c.target)
            EXPECT_NE(render.programs().currentProgram(), &render.programs()[Program::Std]);
        else
            EXPECT_EQ(render.programs().currentProgram(), &render.programs()[Program::Std]);
        // GL keeps an error until it is read, so this catches one raised by any call earlier in
        // the pass.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(FrameChainTest, OverlayFrameEndsWithNoProgram)
{
    Render& render = Render::instance();
    render.beginFrame({0.0f, 0.0f}, 20);
    render.endFrame(&render.targets().snapshotFbo(), {0, 0, 0, 0});
    render.drawTitle("PAUSE", {1.0f, 0.25f, 0.0f, 1.0f}, Mat4::chapterProjection(render.view().aspect()));
    render.endOverlayFrame({0.2f, 0.3f, 0.6f, 1.0f});
    EXPECT_EQ(render.programs().currentProgram(), nullptr);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), 0);
    // Asking again with no program in use must change nothing.
    render.programs().useNoProgram();
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), 0);
    // The title reaches the screen: something bright in the upper half.
    const std::vector<std::uint8_t> top = test::readPixels(0, Height / 2, Width, Height / 2);
    // The title's red is near 255 and its blue near 0, while the picture behind reaches a red of
    // at most about 121 (0.45 + 0.2 * 0.12 of full), so only title pixels count.
    int bright = 0;
    for (std::size_t i = 0; i < top.size(); i += 4)
        bright += top[i] > 200 && top[i + 2] < 100;
    EXPECT_GT(bright, 100);
}

// The overlay composite, far from its title: the frozen level picture fades into its softened
// copy, dimmed and tinted, as the tint's alpha goes from 0 to 1. The softened copy follows
// a new snapshot.
TEST_F(FrameChainTest, OverlayFadesTheSnapshotIntoItsSoftTintedCopy)
{
    Render& render = Render::instance();
    const std::array<float, 3> tint = {0.2f, 0.3f, 0.6f};
    // A new snapshot of the world, then painted one colour.
    auto takeSnapshot = [&render](float r, float g, float b) {
        render.beginFrame({0.0f, 0.0f}, 20);
        render.endFrame(&render.targets().snapshotFbo(), {0, 0, 0, 0});
        // Painted after endFrame, which would otherwise write over it. A flat colour stays the
        // same when softened, so one pixel is enough to judge the composite.
        render.targets().snapshotFbo().bindForDrawing();
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The clear colour outlives this call, and a later clear that sets none of its own would
        // take the painted one.
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    };
    auto overlayPixel = [&](float a) {
        render.beginFrame({0.0f, 0.0f}, 20);
        render.drawTitle("PAUSE", {1.0f, 1.0f, 1.0f, 1.0f}, Mat4::chapterProjection(render.view().aspect()));
        render.endOverlayFrame({tint[0], tint[1], tint[2], a});
        const std::vector<std::uint8_t> pixel = test::readPixels(20, 20, 1, 1);
        return std::array<int, 3>{pixel[0], pixel[1], pixel[2]};
    };
    struct Case {
        const char* name;
        std::array<float, 3> snapshot;
        float a;
    };
    // The last case repeats an alpha of 1 over other colours: a softened copy kept from the case
    // before would give a red near 98 instead of about 18.
    const Case cases[] = {
        {"not yet in", {0.8f, 0.4f, 0.08f}, 0.0f},
        {"half way", {0.8f, 0.4f, 0.08f}, 0.5f},
        {"all in", {0.8f, 0.4f, 0.08f}, 1.0f},
        {"all in over a new snapshot", {0.1f, 0.5f, 0.9f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        takeSnapshot(c.snapshot[0], c.snapshot[1], c.snapshot[2]);
        const std::array<int, 3> got = overlayPixel(c.a);
        for (int i = 0; i < 3; ++i) {
            // Half way, red is 0.8 * 0.5 + (0.8 * 0.45 + 0.2 * 0.12) * 0.5 = 0.592, or about 151
            // of 255.
            const float level = c.snapshot[i] * (1.0f - c.a) + (c.snapshot[i] * 0.45f + tint[i] * 0.12f) * c.a;
            EXPECT_NEAR(got[i], level * 255.0f, 4.0) << "channel " << i;
        }
    }
}

TEST_F(FrameChainTest, ProgramSetUpTwiceKeepsItsNameAndAttachesOnce)
{
    VertexShader vertex;
    vertex.load("flat_vert.glsl");
    FragmentShader fragment;
    fragment.load("copy_frag.glsl");
    ShaderProgram program;
    program.setUp(vertex, fragment, {{0, "position"}, {1, "texcoord"}});
    const unsigned int name = program.id;
    program.setUp(vertex, fragment, {{0, "position"}, {1, "texcoord"}});
    EXPECT_EQ(program.id, name);
    // One vertex and one fragment shader; GL refuses to attach the same shader twice.
    EXPECT_EQ([&] { GLint n = 0; glGetProgramiv(program.id, GL_ATTACHED_SHADERS, &n); return n; }(), 2);
    program.release();
    // A second release must be harmless.
    program.release();
    EXPECT_EQ(program.id, 0u);
    EXPECT_FALSE(glIsProgram(name));
}

TEST_F(FrameChainTest, EmptyTargetIsIncompleteButKeepsItsNames)
{
    FBO target;
    // A zero-sized attachment makes a framebuffer incomplete, hence false, yet both names are
    // already generated.
    EXPECT_FALSE(target.create(0, 0));
    EXPECT_NE(target.texture, 0u);
    EXPECT_NE(target.framebuffer, 0u);
    const unsigned int texture = target.texture;
    EXPECT_TRUE(target.create(16, 8)) << "the same names take a real size";
    EXPECT_EQ(target.texture, texture);
    target.release();
    EXPECT_FALSE(glIsTexture(texture));
}

} // namespace
} // namespace verda
