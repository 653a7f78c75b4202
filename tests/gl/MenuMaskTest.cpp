#include "GlTestSupport.h"

#include "render/MenuDrawing.h"
#include "render/Render.h"
#include "services/Chapter.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace verda {
namespace {

constexpr int Width = 640;
constexpr int Height = 360;

// A scene target filled with one opaque colour, then erased: by the mask shader's own pass
// (reference) or by the menu's mask texture laid over it (what the title screen draws).
std::vector<std::uint8_t> erasedScene(Render& render, bool byShader)
{
    const FBO& scene = render.targets().sceneFbo();
    scene.bindForDrawing();
    glClearColor(0.8f, 0.6f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    if (byShader) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        const ShaderProgram& mask = render.programs().useProgram(Program::Mask);
        mask.setNamed("aspect", render.view().aspect());
        mask.setNamed("layoutScale", Chapter::layoutScale(render.view().aspect()));
        drawScreenQuad();
    } else {
        drawMenuMask(render, {-1.0f, -1.0f, 1.0f, 1.0f});
    }
    glDisable(GL_BLEND);
    std::vector<std::uint8_t> pixels = test::readPixels(0, 0, scene.width, scene.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

// The title screen's mask is drawn once per size into a texture and laid over only the bands
// where it erases: at every scale step (the texture made again for each size) and at aspects
// where the layout is scaled down into the middle of the screen, the scene comes out as the
// shader's own pass left it, faded to nothing at the corners, under the title and outside the
// layout, and untouched in the middle.
TEST(MenuMask, TextureErasesTheSceneAsTheMaskShaderDoes)
{
    ASSERT_TRUE(test::glContext().ok()) << "no offscreen GL ES 2 context";
    test::ensureRenderer(Width, Height);
    Render& render = Render::instance();
    render.setAdaptiveScale(false);
    const float screenAspect = render.view().aspect();
    struct Case {
        const char* name;
        int step;
        float aspect;
    };
    const Case cases[] = {
        {"the screen's aspect, full step", 0, screenAspect},
        {"the screen's aspect, scene as large as the screen", 1, screenAspect},
        {"the screen's aspect, coarsest step", 2, screenAspect},
        {"wider than 16:9", 1, 2.4f},
        {"square: the layout scaled down", 1, 1.0f},
        {"a tall portrait screen", 1, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render.setScaleStep(c.step);
        render.beginFrame({0.0f, 0.0f}, 0);
        render.view().setAspect(c.aspect);
        const std::vector<std::uint8_t> reference = erasedScene(render, true);
        const std::vector<std::uint8_t> laid = erasedScene(render, false);
        render.view().setAspect(screenAspect);
        ASSERT_EQ(reference.size(), laid.size());
        int worst = 0;
        for (std::size_t i = 0; i < reference.size(); ++i)
            worst = std::max(worst, std::abs(static_cast<int>(reference[i]) - static_cast<int>(laid[i])));
        EXPECT_LE(worst, 1);

        const int w = render.targets().sceneFbo().width;
        const int h = render.targets().sceneFbo().height;
        auto alphaAt = [&laid, w](int x, int y) { return laid[static_cast<std::size_t>(4 * (y * w + x) + 3)]; };
        EXPECT_EQ(alphaAt(0, 0), 0) << "a corner is erased";
        // The title's place: 0.85 up in the layout.
        const float titleY = 0.5f + 0.85f * Chapter::layoutScale(c.aspect) * 0.5f;
        EXPECT_EQ(alphaAt(w / 2, static_cast<int>(titleY * static_cast<float>(h))), 0) << "the title's place is erased";
        EXPECT_EQ(alphaAt(w / 2, h / 2), 255) << "the middle is untouched";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    render.setScaleStep(0);
    render.setAdaptiveScale(true);
}

} // namespace
} // namespace verda
