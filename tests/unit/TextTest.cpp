/*
 * Checks text handling from raw bytes to placed words: decoding UTF-8, summing glyph advances, and
 * splitting marked-up text into runs with a position, colour and size. The measuring and layout
 * tests share one hand-built font with a single half-unit-wide glyph, so expected positions can be
 * worked out on paper. The layout tests build a block and compare its runs, in order, with the
 * expected ones.
 */
#include "render/Font.h"
#include "render/TextLayout.h"
#include "render/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace verda {
namespace {

TEST(Utf8, DecodesEachSequenceLength)
{
    struct Case {
        const char* text;
        int code;
        int consumed;
    };
    // A malformed sequence gives its first byte and consumes just that one: for E2 82 the call
    // returns 0xE2 and leaves 82 for the next call.
    const Case cases[] = {
        {"A", 'A', 1},
        {"\xC3\xA9", 0xE9, 2},            // é
        {"\xD0\x9F", 0x41F, 2},           // П
        {"\xE2\x82\xAC", 0x20AC, 3},      // €
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xFF", 0xFF, 1},                // not a lead byte: its own value
        {"\x80", 0x80, 1},                // a stray continuation byte
        {"\xC3", 0xC3, 1},                // cut short by the end of the text
        {"\xE2\x82", 0xE2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        // decodeUtf8 moves the cursor itself, so its distance from the start is the number of
        // bytes consumed.
        const char* cursor = text.data();
        EXPECT_EQ(decodeUtf8(cursor, text.data() + text.size()), c.code);
        EXPECT_EQ(cursor - text.data(), c.consumed);
    }
    // With nothing between the cursor and the end, the result is 0.
    const char* end = "";
    EXPECT_EQ(decodeUtf8(end, end), 0);
}

// A monospaced stand-in for a rasterised font: every ASCII glyph advances 0.5 at size 1.
Font monospaceFont()
{
    Font font;
    Glyph glyph;
    glyph.advance = 0.5f;
    glyph.width = 0.5f;
    glyph.height = 1.0f;
    font.glyphs.push_back(glyph);
    GlyphRange ascii;
    ascii.first = 0x20;
    ascii.last = 0x7F;
    // The codes 0x20 to 0x7F are 0x60 in number, one entry for each; all of them lead to glyph 0,
    // the only one.
    ascii.table.assign(0x60, 0);
    font.ranges.push_back(ascii);
    return font;
}

const Color White{1, 1, 1, 1};
const Color Yellow{1, 1, 0, 1};

TEST(FontMeasure, SumsAdvancesOfKnownGlyphs)
{
    // The mixed literal below is split after \xFF because the hex escape would otherwise take the
    // b as another digit.
    const Font font = monospaceFont();
    EXPECT_EQ(font.measure(""), 0.0f);
    EXPECT_FLOAT_EQ(font.measure("abc"), 1.5f);
    // Code points without a glyph add nothing.
    EXPECT_FLOAT_EQ(font.measure("a\xFF" "b\xD0\x9F"), 1.0f);
}

struct ExpectedRun {
    float x, y;
    std::string text;
    bool emphasis;
};

// A maxWidth of zero or less turns wrapping off; for right and centre alignment it is the width
// the line is placed in.
struct LayoutCase {
    const char* name;
    const char* text;
    float maxWidth;
    TextAlign align;
    std::vector<ExpectedRun> runs;
};

// Size 1, x0 0, y0 0: a word of n letters is n/2 wide and a space 0.5.
TEST(TextLayout, MarkupWrappingAndAlignment)
{
    // The last word has no space to count: at width 3, "bb" wraps because 1.5 + 1.5 reaches 3, yet
    // "cc" stays beside it because 1.5 + 1 is 2.5. For right alignment, "a bb c" is 3 wide, so at
    // width 10 its runs start at 7, 8 and 9.5.
    const LayoutCase cases[] = {
        {"colour change inside a word leaves a space-wide gap", "a<em>b</em>c", 0.0f, TextAlign::Left,
         {{0.0f, 0.0f, "a", false}, {1.0f, 0.0f, "b", true}, {2.0f, 0.0f, "c", false}}},
        {"unknown tags are dropped", "<b>x", 0.0f, TextAlign::Left, {{0.0f, 0.0f, "x", false}}},
        {"two breaks move down two lines", "<br><br>x", 0.0f, TextAlign::Left, {{0.0f, -2.0f, "x", false}}},
        {"no wrapping without a width", "aaaa bbbb cccc dddd eeee", -1.0f, TextAlign::Left,
         {{0.0f, 0.0f, "aaaa bbbb cccc dddd eeee", false}}},
        {"words wrap when the line is full", "aa bb cc", 3.5f, TextAlign::Left,
         {{0.0f, 0.0f, "aa bb", false}, {0.0f, -1.0f, "cc", false}}},
        // "aa", a space, "bb" and the space after it are 3 wide: the line is full when they
        // reach the width.
        {"a word whose space would end exactly at the width wraps", "aa bb cc", 3.0f, TextAlign::Left,
         {{0.0f, 0.0f, "aa", false}, {0.0f, -1.0f, "bb cc", false}}},
        {"a word whose space ends just inside the width stays", "aa bb cc", 3.0625f, TextAlign::Left,
         {{0.0f, 0.0f, "aa bb", false}, {0.0f, -1.0f, "cc", false}}},
        {"a first word wider than the line starts on the second line", "abcdefgh", 3.0f, TextAlign::Left,
         {{0.0f, -1.0f, "abcdefgh", false}}},
        {"right alignment ends each line at the width", "aa bb<br>c", 10.0f, TextAlign::Right,
         {{7.5f, 0.0f, "aa bb", false}, {9.5f, -1.0f, "c", false}}},
        {"centring splits the slack", "aa", 4.0f, TextAlign::Centre, {{1.5f, 0.0f, "aa", false}}},
        {"an emphasised word within a right-aligned line moves with it", "a <em>bb</em> c", 10.0f,
         TextAlign::Right,
         {{7.0f, 0.0f, "a", false}, {8.0f, 0.0f, "bb", true}, {9.5f, 0.0f, "c", false}}},
    };
    const Font font = monospaceFont();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TextBlock block(font, White, Yellow, 0.0f, 0.0f, c.maxWidth, c.align, c.text, 1.0f);
        // Ends the test on a count mismatch, because the loop below indexes both lists.
        ASSERT_EQ(block.runs().size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const TextRun& run = block.runs()[i];
            EXPECT_EQ(run.text, c.runs[i].text);
            EXPECT_FLOAT_EQ(run.x, c.runs[i].x) << run.text;
            EXPECT_FLOAT_EQ(run.y, c.runs[i].y) << run.text;
            EXPECT_EQ(run.color, c.runs[i].emphasis ? Yellow : White) << run.text;
            EXPECT_FLOAT_EQ(run.size, 1.0f);
        }
    }
}

// The tutorial's own block: right-aligned from x0 -0.25 at size 0.15, two lines.
TEST(TextLayout, StartsAtTheGivenOriginAndScalesWithSize)
{
    const Font font = monospaceFont();
    const TextBlock block(font, White, Yellow, -0.25f, -0.625f, 0.0f, TextAlign::Left,
                          "<em>[Tap]</em> to continue.", 0.15f);
    ASSERT_EQ(block.runs().size(), 2u);
    EXPECT_FLOAT_EQ(block.runs()[0].x, -0.25f);
    EXPECT_FLOAT_EQ(block.runs()[0].y, -0.625f);
    EXPECT_EQ(block.runs()[0].text, "[Tap]");
    // "[Tap]" is 2.5 wide at size 1 and the space 0.5, so the second run starts 3 * 0.15 = 0.45
    // further on, at 0.2.
    EXPECT_FLOAT_EQ(block.runs()[1].x, -0.25f + 0.15f * (2.5f + 0.5f));
    EXPECT_EQ(block.runs()[1].text, "to continue.");
}

} // namespace
} // namespace verda
