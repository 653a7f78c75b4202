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

// A TrueType font rasterised once with FreeType into one alpha atlas: printable ASCII, the
// multiplication sign and the Cyrillic block, at 25 pixels. Text is UTF-8; code points without a glyph are skipped.
class Font : public RenderResource {
public:
    Font() = default;
    ~Font() override;
    Font(Font&& other) noexcept;
    Font& operator=(Font&& other) noexcept;

    // Rasterises the archive entry and uploads its atlas; false when nothing could be read.
    bool load(const std::string& path);
    // The same from font file bytes in memory.
    bool loadFromMemory(const unsigned char* bytes, std::size_t length);

    // Width of the text at size 1 (the sum of its glyphs' advances).
    float measure(const std::string& text) const;
    // The box its glyphs' quads cover at size 1 with the baseline's left end at the origin
    // (left, bottom, right, top); all zero for text without a glyph.
    std::array<float, 4> inkBox(const std::string& text) const;
    // Draws at the shared drawer's pen and size with the program in use.
    void drawText(const std::string& text) const;
    // Draws with the baseline's left end at (x, y), glyph cells size units tall.
    void drawTextAt(float x, float y, float size, const std::string& text) const;
    // Adds the text's glyphs to the shared drawer at its pen and size without drawing them yet,
    // so that several texts go in one draw; `boundPage` is the atlas page bound for what is
    // queued already (0 for none). What was queued is drawn first whenever the text needs
    // another page. Returns the page bound now; the caller flushes the drawer at the end.
    unsigned int queueText(const std::string& text, unsigned int boundPage) const;
    // The glyph of a code point, or null when the font has none.
    const Glyph* find(int codePoint) const;

    void release() override;
    void forget() override;

    static constexpr int RasterSize = 25;

    int size = RasterSize;
    std::vector<unsigned int> pages; // atlas textures
    std::vector<Glyph> glyphs;
    std::vector<GlyphRange> ranges;

private:
    const GlyphRange* rangeOf(int codePoint) const;
};

} // namespace verda
