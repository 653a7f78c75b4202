/*
 * Turns code point ranges into glyph metrics and a greyscale atlas page. The constructor opens the
 * face; build() sizes the page, runs rasterize() on each code point and then converts pixel
 * extents to texture fractions. Both share the pen position and the atlas, which each build starts
 * afresh, so a page's pixels have to be taken before the next build.
 */
#include "render/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include <algorithm>
#include <cstring>

namespace verda {

namespace {
FT_Library asLibrary(void* library) { return static_cast<FT_Library>(library); }
FT_Face asFace(void* face) { return static_cast<FT_Face>(face); }
}

// The handles are stored as soon as they exist, so after a failure at a later step the destructor
// still releases what was opened, and isOk stays false.
GlyphRasterizer::GlyphRasterizer(const unsigned char* bytes, std::size_t length, int size, int cellSpacing)
    : pixelSize(size), spacing(cellSpacing)
{
    FT_Library ftLibrary = nullptr;
    if (FT_Init_FreeType(&ftLibrary) != 0)
        return;
    library = ftLibrary;
    if (!bytes || length == 0)
        return;
    FT_Face ftFace = nullptr;
    if (FT_New_Memory_Face(ftLibrary, bytes, static_cast<FT_Long>(length), 0, &ftFace) != 0)
        return;
    face = ftFace;
    isOk = true;
}

GlyphRasterizer::~GlyphRasterizer()
{
    // The face goes first, because closing the library destroys the faces it still owns.
    if (face)
        FT_Done_Face(asFace(face));
    if (library)
        FT_Done_FreeType(asLibrary(library));
}

bool GlyphRasterizer::build(const std::vector<std::pair<int, int>>& codeRanges, int page,
                            std::vector<Glyph>& glyphs, std::vector<GlyphRange>& ranges)
{
    if (!isOk)
        return false;
    penX = penY = rowBottom = 0;
    // FreeType takes sizes in 64ths of a point, and a resolution of 0 means 72 dpi, where a point
    // is a pixel.
    if (FT_Set_Char_Size(asFace(face), pixelSize * 64, pixelSize * 64, 0, 0) != 0)
        return false;

    // The width is the smallest power of two holding 16 ems: size 48 needs 768 and gets 1024, with
    // 128 rows to begin with.
    pageAtlas.width = 1;
    while (pageAtlas.width < 16 * pixelSize)
        pageAtlas.width *= 2;
    pageAtlas.height = pageAtlas.width / 8;
    pageAtlas.pixels.assign(static_cast<std::size_t>(pageAtlas.width * pageAtlas.height), 0);

    const std::size_t firstGlyph = glyphs.size();
    std::vector<Cell> cells;
    bool any = false;
    for (const auto& [first, last] : codeRanges) {
        GlyphRange range;
        range.first = first;
        range.last = last;
        range.page = page;
        // Both ends are included, so 32 to 126 takes 95 entries; -1 marks a code point without a
        // glyph.
        range.table.assign(static_cast<std::size_t>(last - first + 1), -1);
        bool rangeHasGlyph = false;
        for (int c = first; c <= last; ++c) {
            if (rasterize(c, glyphs, cells)) {
                range.table[static_cast<std::size_t>(c - first)] = static_cast<int>(glyphs.size() - 1);
                rangeHasGlyph = true;
            }
        }
        if (rangeHasGlyph) {
            ranges.push_back(std::move(range));
            any = true;
        }
    }

    // Texture rectangles are taken once the page has its final height, so glyphs placed
    // before the page grew keep their pixels.
    const float atlasWidth = static_cast<float>(pageAtlas.width);
    const float atlasHeight = static_cast<float>(pageAtlas.height);
    // The glyph list may already hold other pages' glyphs, while cells starts empty in each build,
    // hence the offset between the two indices.
    for (std::size_t i = firstGlyph; i < glyphs.size(); ++i) {
        Glyph& glyph = glyphs[i];
        const Cell& cell = cells[i - firstGlyph];
        glyph.texLeft = (static_cast<float>(cell.x) - 0.5f) / atlasWidth;
        glyph.texTop = (static_cast<float>(cell.y) - 0.5f) / atlasHeight;
        glyph.texWidth /= atlasWidth;
        glyph.texHeight /= atlasHeight;
    }
    return any;
}

// Appends one glyph and one cell together, or neither on failure, which keeps the lists in step
// for build().
bool GlyphRasterizer::rasterize(int codePoint, std::vector<Glyph>& glyphs, std::vector<Cell>& cells)
{
    FT_Face ftFace = asFace(face);
    const FT_UInt index = FT_Get_Char_Index(ftFace, static_cast<FT_ULong>(codePoint));
    // Index 0 is the face's missing-glyph box, which is not put in the atlas.
    if (index == 0)
        return false;
    if (FT_Load_Glyph(ftFace, index, FT_LOAD_DEFAULT) != 0)
        return false;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(ftFace->glyph, &glyph) != 0)
        return false;
    // On success the conversion frees the outline and puts the bitmap in its place; on failure the
    // outline is still ours to free.
    if (glyph->format != FT_GLYPH_FORMAT_BITMAP
        && FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    const int bitmapWidth = static_cast<int>(bitmap.width);
    const int bitmapRows = static_cast<int>(bitmap.rows);

    const int cellWidth = bitmapWidth + 2 + 2 * spacing;
    const int cellHeight = bitmapRows + 2 + 2 * spacing;
    if (penX + cellWidth > pageAtlas.width) {
        penY = rowBottom;
        penX = 0;
    }
    // The width never changes here, so growing adds zeroed rows at the end and pixels already
    // written keep their offsets.
    while (penY + cellHeight > pageAtlas.height) {
        pageAtlas.height *= 2;
        pageAtlas.pixels.resize(static_cast<std::size_t>(pageAtlas.width * pageAtlas.height), 0);
    }

    // The cell (with its border) starts `spacing` pixels into the room taken for it.
    const int cellX = penX + spacing;
    const int cellY = penY + spacing;
    // Rows are read with the bitmap's own pitch, which FreeType may pad beyond its width.
    const int pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
    // A blank such as the space has no rows and copies nothing, but still gets a cell and its
    // advance.
    for (int row = 0; row < bitmapRows; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * pitch;
        std::uint8_t* target = &pageAtlas.pixels[static_cast<std::size_t>((cellY + 1 + row) * pageAtlas.width + cellX + 1)];
        std::memcpy(target, source, static_cast<std::size_t>(bitmapWidth));
    }

    // Metrics are in units of the pixel size plus 2: at size 30, a bitmap 18 pixels wide gives a
    // width of 20 / 32 = 0.625.
    const float unit = 1.0f / static_cast<float>(pixelSize + 2);
    Glyph result;
    result.left = static_cast<float>(bitmapGlyph->left - 2) * unit;
    result.bottom = static_cast<float>(bitmapGlyph->top - bitmapRows - 1) * unit;
    result.width = static_cast<float>(bitmapWidth + 2) * unit;
    result.height = static_cast<float>(bitmapRows + 2) * unit;
    // Pixel extents for now; build() divides by the final page size.
    result.texWidth = static_cast<float>(bitmapWidth + 2);
    result.texHeight = static_cast<float>(bitmapRows + 2);
    // The advance is in 64ths of a pixel and the shift drops the fraction: 1184 becomes 18.
    result.advance = static_cast<float>(ftFace->glyph->advance.x >> 6) * unit;
    glyphs.push_back(result);
    cells.push_back({cellX, cellY});

    penX += cellWidth;
    rowBottom = std::max(rowBottom, penY + cellHeight);
    FT_Done_Glyph(glyph);
    return true;
}

} // namespace verda
