#include "GlTestSupport.h"

#include "render/FontDrawer2D.h"
#include "render/Render.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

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
