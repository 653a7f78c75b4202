#include "GlTestSupport.h"

#include "render/FontDrawer2D.h"
#include "render/Render.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace verda {
namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::glContext().ok()) << "no offscreen GL ES 2 context";
        test::ensureRenderer(640, 360);
    }
};

// Both packed fonts rasterise printable ASCII and Cyrillic into one alpha atlas page.
TEST_F(FontTest, PackedFontsHoldLatinAndCyrillic)
{
    Render& render = Render::instance();
    for (const Font* font : {&render.titleFont(), &render.textFont()}) {
        ASSERT_EQ(font->pages.size(), 1u);
        EXPECT_TRUE(glIsTexture(font->pages[0]));
        ASSERT_EQ(font->ranges.size(), 3u);
        EXPECT_EQ(font->ranges[0].first, 0x20);
        EXPECT_EQ(font->ranges[1].first, 0xD7);
        EXPECT_EQ(font->ranges[2].first, 0x400);
        for (int code : {0x41, 0x7A, 0x20, 0xD7 /* × */, 0x41F /* П */, 0x44F /* я */})
            EXPECT_NE(font->find(code), nullptr) << code;
        EXPECT_EQ(font->find(0xFF), nullptr);
        // Every glyph's rectangle lies inside the atlas.
        for (const Glyph& glyph : font->glyphs) {
            EXPECT_GE(glyph.texLeft + 0.5f / 512.0f, 0.0f);
            EXPECT_LE(glyph.texLeft + glyph.texWidth, 1.0f);
            EXPECT_LE(glyph.texTop + glyph.texHeight, 1.0f);
        }
    }
    const float word = render.textFont().measure("Привет");
    EXPECT_GT(word, render.textFont().measure("При"));
    EXPECT_FLOAT_EQ(render.textFont().measure("\xFFПривет"), word) << "unknown code points add nothing";
}

// How many pixels of a row, left to right, an edge of a glyph takes to go from dark to lit:
// the widest run of pixels partly covered (a tenth to nine tenths) on the row.
int widestEdge(const std::vector<std::uint8_t>& pixels, int width, int row)
{
    int widest = 0;
    int run = 0;
    for (int x = 0; x < width; ++x) {
        const int red = pixels[static_cast<std::size_t>((row * width + x) * 4)];
        run = red > 25 && red < 230 ? run + 1 : 0;
        widest = std::max(widest, run);
    }
    return widest;
}

// Text is laid out alike on every screen, but drawn from glyphs rasterised for the size it is
// shown at: large on a large screen, its edges are a pixel or two wide, not the blur of small
// glyphs enlarged.
TEST_F(FontTest, LargeTextIsDrawnFromGlyphsRasterisedLarge)
{
    constexpr int Width = 512;
    constexpr int Height = 256;
    constexpr float CellPixels = 200.0f;
    Render& render = Render::instance();
    FBO target;
    ASSERT_TRUE(target.create(Width, Height));
    const auto drawn = [&](const Font& font) {
        target.bindForDrawing();
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const ShaderProgram& program = render.programs().useProgram(Program::Font);
        // One unit a pixel, the origin at the lower left corner.
        program.setTransform(Mat4::translation(-1.0f, -1.0f) * Mat4::scaling(2.0f / Width, 2.0f / Height));
        program.setSampler(ShaderProgram::Tex0, 0);
        program.setColor(1.0f, 1.0f, 1.0f, 1.0f);
        glActiveTexture(GL_TEXTURE0);
        font.drawTextAt(60.0f, 40.0f, CellPixels, "HI");
        std::vector<std::uint8_t> pixels = test::readPixels(0, 0, Width, Height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixels;
    };
    Font small;
    Font large;
    ASSERT_TRUE(small.load("assets/fonts/NEXTG___.TTF"));
    ASSERT_TRUE(large.load("assets/fonts/NEXTG___.TTF", static_cast<int>(CellPixels) - 2));
    EXPECT_EQ(small.drawnSize, Font::RasterSize);
    EXPECT_EQ(large.drawnSize, static_cast<int>(CellPixels) - 2);
    EXPECT_EQ(large.measure("V.E.R.D.A"), small.measure("V.E.R.D.A")) << "the same layout";

    // A row through the middle of the letters' stems.
    const int row = 40 + static_cast<int>(CellPixels * 0.3f);
    const int enlarged = widestEdge(drawn(small), Width, row);
    const int sharp = widestEdge(drawn(large), Width, row);
    EXPECT_LE(sharp, 2);
    EXPECT_GE(enlarged, 6) << "small glyphs enlarged eight times blur their edges";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The screen decides the size glyphs are rasterised at: the largest text drawn at its size,
// from the metrics' size up to the largest atlas.
TEST(FontDrawSize, FollowsTheScreensHeight)
{
    const struct {
        float text;
        int screenHeight;
        int size;
    } cases[] = {
        {Render::LargestTitleText, 720, 88},   {Render::LargestRunningText, 720, 52},
        {Render::LargestTitleText, 1080, 133}, {Render::LargestTitleText, 2160, Font::LargestDrawSize},
        {Render::LargestRunningText, 2160, 160}, {Render::LargestTitleText, 200, Font::RasterSize},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Render::fontDrawSize(c.text, c.screenHeight), c.size) << c.text << " at " << c.screenHeight;
}

// Spaces alone only move the pen: their blank quads wait for the next string's draw.
TEST_F(FontTest, SpacesWaitForTheNextDraw)
{
    Render& render = Render::instance();
    FontDrawer2D& drawer = FontDrawer2D::instance();
    render.targets().sceneFbo().bindForDrawing();
    render.programs().useProgram(Program::Font);
    render.textFont().drawTextAt(0.0f, 0.0f, 0.1f, "");
    EXPECT_EQ(drawer.penX, 0.0f);
    render.textFont().drawTextAt(0.0f, 0.0f, 0.1f, "   ");
    EXPECT_EQ(drawer.pendingIndices().size(), 18u);
    EXPECT_FLOAT_EQ(drawer.penX, 3.0f * 0.1f * render.textFont().measure(" "));
    render.textFont().drawTextAt(0.0f, 0.0f, 0.1f, "ab");
    EXPECT_TRUE(drawer.pendingIndices().empty());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace
} // namespace verda
