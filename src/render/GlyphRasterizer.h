#pragma once

#include "render/Font.h"

#include <cstdint>
#include <vector>

namespace verda {

// Rasterises a TrueType face into one single-channel atlas page with FreeType. Every glyph
// cell has a one-pixel transparent border; cells are packed left to right in rows, with a
// spacing between them that may be wider (for an atlas that is mipmapped: its smaller levels
// must not blend neighbours together), and the page doubles in height when it runs out of
// rows. Lives for one font load only.
class GlyphRasterizer {
public:
    struct Atlas {
        std::vector<std::uint8_t> pixels; // one byte per pixel, first row first
        int width = 0;
        int height = 0;
    };

    // Opens the face from the font file's bytes, which must outlive the rasterizer; cells lie
    // `spacing` pixels further apart on every side than their borders keep them.
    GlyphRasterizer(const unsigned char* bytes, std::size_t length, int pixelSize, int spacing = 0);
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    bool ok() const { return isOk; }

    // Rasterises the code point ranges {first, last} into a new page numbered `page`,
    // appending to the font's glyphs and ranges. False when no glyph was produced.
    bool build(const std::vector<std::pair<int, int>>& codeRanges, int page,
               std::vector<Glyph>& glyphs, std::vector<GlyphRange>& ranges);

    const Atlas& atlas() const { return pageAtlas; }

private:
    struct Cell {
        int x;
        int y;
    };
    bool rasterize(int codePoint, std::vector<Glyph>& glyphs, std::vector<Cell>& cells);

    bool isOk = false;
    int pixelSize;
    int spacing;
    int penX = 0;
    int penY = 0;
    int rowBottom = 0;
    void* library = nullptr; // FT_Library
    void* face = nullptr;    // FT_Face
    Atlas pageAtlas;
};

} // namespace verda
