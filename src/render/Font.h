#pragma once

#include "render/RenderResource.h"

#include <array>
#include <string>
#include <vector>

namespace verda {

// One rasterised glyph, in units of a glyph cell's height (size + 2 pixels), and its
// rectangle in the atlas page.
struct Glyph {
    float left = 0.0f;
    float bottom = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float texLeft = 0.0f;
    float texTop = 0.0f;
    float texWidth = 0.0f;
    float texHeight = 0.0f;
    float advance = 0.0f;
};

// A block of consecutive code points and where their glyphs are.
struct GlyphRange {
    int first = 0;
    int last = 0;
    int page = 0;            // index into Font::pages
    std::vector<int> table;  // per code point: index into Font::glyphs, -1 without a glyph
};

// A TrueType font rasterised once with FreeType: printable ASCII, the multiplication sign and
// the Cyrillic block. Its metrics (widths, the pen's advance, so every layout of text) are
// those of 25 pixels on every screen; the glyphs it draws come from one alpha atlas rasterised
// for the screen, at the size its largest text is shown, and mipmapped for the smaller text, so
// that text is sharp at every size. Text is UTF-8; code points without a glyph are skipped.
class Font : public RenderResource {
public:
    Font() = default;
    ~Font() override;
    Font(Font&& other) noexcept;
    Font& operator=(Font&& other) noexcept;

    // Rasterises the archive entry, its glyphs to draw at drawSize pixels (RasterSize or more),
    // and uploads their atlas; false when nothing could be read, which one line on standard
    // error names.
    bool load(const std::string& path, int drawSize = RasterSize);
    // The same from font file bytes in memory.
    bool loadFromMemory(const unsigned char* bytes, std::size_t length, int drawSize = RasterSize);

    // Width of the text at size 1 (the sum of its glyphs' advances).
    float measure(const std::string& text) const;
    // The box its glyphs' quads cover at size 1 with the baseline's left end at the origin
    // (left, bottom, right, top); all zero for text without a glyph.
    std::array<float, 4> inkBox(const std::string& text) const;
    // How high the text's glyphs are inked at size 1, from their lowest inked row to their
    // highest (the cells' transparent border left out); 0 for text without a glyph.
    float inkHeight(const std::string& text) const;
    // Draws at the shared drawer's pen and size with the program in use.
    void drawText(const std::string& text) const;
    // Draws with the baseline's left end at (x, y), glyph cells size units tall.
    void drawTextAt(float x, float y, float size, const std::string& text) const;
    // Adds the text's glyphs to the shared drawer at its pen and size without drawing them yet,
    // so that several texts go in one draw; `boundPage` is the atlas page bound for what is
    // queued already (0 for none). What was queued is drawn first whenever the text needs
    // another page. Returns the page bound now; the caller flushes the drawer at the end.
    unsigned int queueText(const std::string& text, unsigned int boundPage) const;
    // The glyph of a code point, or null when the font has none: its metrics.
    const Glyph* find(int codePoint) const;

    void release() override;
    void forget() override;

    // The size the metrics are taken at, and the largest the glyphs are drawn from (its atlas
    // is 16 times as wide, 4096 pixels, which every device takes).
    static constexpr int RasterSize = 25;
    static constexpr int LargestDrawSize = 256;
    // Between the cells of an atlas rasterised larger than RasterSize: enough for the mipmap
    // levels that text four times smaller than the largest is drawn from.
    static constexpr int DrawnCellSpacing = 16;

    int size = RasterSize;
    int drawnSize = RasterSize;
    std::vector<unsigned int> pages; // atlas textures
    std::vector<Glyph> glyphs;       // metrics, at size
    std::vector<GlyphRange> ranges;
    // What is drawn, one for each of glyphs: the quad and atlas rectangle at drawnSize, the
    // advance of the metrics.
    std::vector<Glyph> drawnGlyphs;

private:
    const GlyphRange* rangeOf(int codePoint) const;
    // The glyph drawn for glyphs[index]: the metrics' own in a font built without drawn ones.
    const Glyph& drawnGlyph(std::size_t index) const
    {
        return index < drawnGlyphs.size() ? drawnGlyphs[index] : glyphs[index];
    }
};

} // namespace verda
