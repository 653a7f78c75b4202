/*
 * Rasterises a font twice, once at a fixed size for layout and, when asked for larger text, again
 * for what is drawn, then turns UTF-8 text into quads from the resulting atlas. Loading appends to
 * parallel lists: a code point leads through its range's table to an index that serves both the
 * metrics and the drawn glyphs. Measuring reads the metrics, while the ink box and drawing read
 * the drawn glyphs, which keep the metrics' advances so that both agree. Drawing hands glyphs to
 * the shared drawer, whose pen and size must be set beforehand, and flushes when the atlas page
 * changes. Loading, drawing and release need the GL context current.
 */
#include "render/Font.h"

#include "render/FontDrawer2D.h"
#include "render/GlyphRasterizer.h"
#include "render/RenderResource.h"
#include "render/Utf8.h"
#include "platform/DebugOutput.h"
#include "services/AssetArchive.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <utility>

namespace verda {

namespace {
// Printable ASCII, the multiplication sign (a planet's richness, "×1.4") and the Cyrillic block.
const std::vector<std::pair<int, int>> CodeRanges = {{0x20, 0x7F}, {0xD7, 0xD7}, {0x400, 0x45F}};
}

Font::~Font()
{
    Font::release();
}

Font::Font(Font&& other) noexcept
    : RenderResource(std::move(other)), size(other.size), drawnSize(other.drawnSize), pages(std::move(other.pages)),
      glyphs(std::move(other.glyphs)), ranges(std::move(other.ranges)), drawnGlyphs(std::move(other.drawnGlyphs))
{
    // The source must keep no page names, or its destructor would delete the textures this font
    // now draws from.
    other.pages.clear();
}

Font& Font::operator=(Font&& other) noexcept
{
    // Without this test a self-assignment would release the very pages it is about to take.
    if (this != &other) {
        release();
        size = other.size;
        drawnSize = other.drawnSize;
        pages = std::move(other.pages);
        glyphs = std::move(other.glyphs);
        ranges = std::move(other.ranges);
        drawnGlyphs = std::move(other.drawnGlyphs);
        other.pages.clear();
    }
    return *this;
}

bool Font::load(const std::string& path, int drawSize)
{
    size = RasterSize;
    AssetArchive* archive = AssetArchive::instance();
    if (!archive)
        return false;
    // `file` holds the bytes until load returns, so they outlive both rasterisers, which are
    // locals of loadFromMemory.
    AssetData file = archive->readFile(path);
    if (!file) {
        debugOutput(("Font: " + path + " is missing or damaged; its text is not drawn").c_str());
        return false;
    }
    if (loadFromMemory(reinterpret_cast<const unsigned char*>(file.bytes.get()), file.size, drawSize))
        return true;
    debugOutput(("Font: " + path + " is not a font that can be read; its text is not drawn").c_str());
    return false;
}

bool Font::loadFromMemory(const unsigned char* bytes, std::size_t length, int drawSize)
{
    size = RasterSize;
    // Loading appends, so these mark where this font's entries begin. After an earlier load of 180
    // glyphs, firstGlyph is 180 and the new page's index is 1.
    const std::size_t firstGlyph = glyphs.size();
    const std::size_t firstRange = ranges.size();
    GlyphRasterizer metrics(bytes, length, size);
    if (!metrics.build(CodeRanges, static_cast<int>(pages.size()), glyphs, ranges))
        return false;

    // The glyphs to draw: rasterised again at the drawing size when it is larger, each taking
    // the place of the glyph of the same code point (the same code points rasterise at every
    // size; should they not, the metrics' own glyphs are drawn).
    const GlyphRasterizer::Atlas* atlas = &metrics.atlas();
    // Starting from copies of the metrics keeps drawnGlyphs index for index with glyphs, and
    // leaves something to draw when the sharp pass is not used.
    drawnGlyphs.insert(drawnGlyphs.end(), glyphs.begin() + static_cast<std::ptrdiff_t>(firstGlyph), glyphs.end());
    drawnSize = size;
    // A request for 300 pixels is rasterised at 256; one for 25 or less never reaches build, and
    // the metrics' atlas is uploaded.
    GlyphRasterizer sharp(bytes, length, std::min(drawSize, LargestDrawSize), DrawnCellSpacing);
    std::vector<Glyph> sharpGlyphs;
    std::vector<GlyphRange> sharpRanges;
    if (drawSize > size && sharp.build(CodeRanges, 0, sharpGlyphs, sharpRanges)
        && sharpGlyphs.size() == glyphs.size() - firstGlyph
        && std::equal(sharpRanges.begin(), sharpRanges.end(), ranges.begin() + static_cast<std::ptrdiff_t>(firstRange),
                      ranges.end(), [](const GlyphRange& a, const GlyphRange& b) {
                          // Only the presence of a glyph is compared, not its index: the sharp
                          // lists start empty, while a later load's tables continue after the
                          // glyphs already held. Indices 0 and 180 therefore match, as do -1 and
                          // -1, but 0 and -1 do not.
                          return a.first == b.first && a.last == b.last
                                 && std::equal(a.table.begin(), a.table.end(), b.table.begin(), b.table.end(),
                                               [](int x, int y) { return (x < 0) == (y < 0); });
                      })) {
        for (std::size_t i = 0; i < sharpGlyphs.size(); ++i) {
            Glyph& drawn = drawnGlyphs[firstGlyph + i];
            // The sharp glyph's own advance may differ slightly through rounding; keeping the
            // metrics' one makes the pen end where measure says.
            const float advance = drawn.advance;
            drawn = sharpGlyphs[i];
            drawn.advance = advance;
        }
        atlas = &sharp.atlas();
        drawnSize = std::min(drawSize, LargestDrawSize);
    }
    const bool mipmapped = drawnSize > size;

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows of one byte are not 4-byte aligned in general.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, atlas->width, atlas->height, 0, GL_ALPHA,
                 GL_UNSIGNED_BYTE, atlas->pixels.data());
    RenderResource::countUpload(atlas->pixels.size());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The atlas's sides are powers of two, as mipmaps need.
    if (mipmapped)
        glGenerateMipmap(GL_TEXTURE_2D);
    // A mipmap filter on a texture without mipmap levels would make it incomplete, and it would
    // sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The name must land at the index given to metrics.build as the page, so nothing may be added
    // to pages in between.
    pages.push_back(texture);
    return true;
}

const GlyphRange* Font::rangeOf(int codePoint) const
{
    // The first range that holds the code point wins, so after several loads the earliest one
    // answers, even where its table has -1.
    for (const GlyphRange& range : ranges) {
        if (range.first <= codePoint && codePoint <= range.last)
            return &range;
    }
    return nullptr;
}

// The pointer goes into glyphs, so a later load or release can invalidate it.
const Glyph* Font::find(int codePoint) const
{
    const GlyphRange* range = rangeOf(codePoint);
    if (!range)
        return nullptr;
    const int index = range->table[static_cast<std::size_t>(codePoint - range->first)];
    return index >= 0 ? &glyphs[static_cast<std::size_t>(index)] : nullptr;
}

float Font::measure(const std::string& text) const
{
    float width = 0.0f;
    const char* cursor = text.data();
    const char* end = cursor + text.size();
    // A decoded 0 ends the loop, so a zero character inside the text also stops it.
    while (int code = decodeUtf8(cursor, end)) {
        if (const Glyph* glyph = find(code))
            width += glyph->advance;
    }
    return width;
}

std::array<float, 4> Font::inkBox(const std::string& text) const
{
    std::array<float, 4> box = {0.0f, 0.0f, 0.0f, 0.0f};
    bool any = false;
    float pen = 0.0f;
    const char* cursor = text.data();
    const char* end = cursor + text.size();
    while (int code = decodeUtf8(cursor, end)) {
        const Glyph* metric = find(code);
        if (!metric)
            continue;
        // find returns an element of glyphs, so the pointer difference is its index, which
        // drawnGlyphs shares.
        const Glyph* glyph = &drawnGlyph(static_cast<std::size_t>(metric - glyphs.data()));
        // As FontDrawer2D places the glyph's quad.
        const std::array<float, 4> quad = {pen + glyph->left, glyph->bottom, pen + glyph->left + glyph->width,
                                           glyph->bottom + glyph->height};
        // The first quad replaces the zero box instead of joining it; otherwise text starting at
        // 0.1 would report a left edge of 0.
        box = any ? std::array<float, 4>{std::min(box[0], quad[0]), std::min(box[1], quad[1]),
                                         std::max(box[2], quad[2]), std::max(box[3], quad[3])}
                  : quad;
        any = true;
        pen += glyph->advance;
    }
    return box;
}

float Font::inkHeight(const std::string& text) const
{
    const std::array<float, 4> box = inkBox(text);
    // Every cell has a transparent border of one pixel of the size it is drawn from.
    const float border = 1.0f / static_cast<float>(drawnSize + 2);
    // Quad heights are in cells of drawnSize + 2 pixels: at drawnSize 48 a border is 1/50, so 0.04
    // comes off. The test keeps an empty box from giving a negative height.
    return box[3] > box[1] ? box[3] - box[1] - 2.0f * border : 0.0f;
}

void Font::drawText(const std::string& text) const
{
    // Passing 0 makes the first glyph other than a space bind its page, whatever texture GL has
    // bound.
    if (queueText(text, 0) != 0)
        FontDrawer2D::instance().flush();
}

unsigned int Font::queueText(const std::string& text, unsigned int boundPage) const
{
    FontDrawer2D& drawer = FontDrawer2D::instance();
    unsigned int bound = boundPage;
    const char* cursor = text.data();
    const char* end = cursor + text.size();
    while (int code = decodeUtf8(cursor, end)) {
        const GlyphRange* range = rangeOf(code);
        if (!range)
            continue;
        const int index = range->table[static_cast<std::size_t>(code - range->first)];
        if (index < 0)
            continue;
        const unsigned int page = static_cast<std::size_t>(range->page) < pages.size()
                                      ? pages[static_cast<std::size_t>(range->page)] : 0;
        // Spaces are blank: they only advance the pen and need no page.
        if (code != ' ' && page != bound) {
            // Queued quads sample whichever texture is bound when they are drawn, so they must go
            // out before the bind.
            if (bound != 0)
                drawer.flush();
            glBindTexture(GL_TEXTURE_2D, page);
            bound = page;
        }
        drawer.glyph(drawnGlyph(static_cast<std::size_t>(index)));
    }
    return bound;
}

// The pen stays after the last glyph, so a following drawText continues the line.
void Font::drawTextAt(float x, float y, float textSize, const std::string& text) const
{
    FontDrawer2D& drawer = FontDrawer2D::instance();
    drawer.penX = x;
    drawer.penY = y;
    drawer.size = textSize;
    drawText(text);
}

void Font::release()
{
    for (unsigned int& page : pages) {
        if (page != 0)
            glDeleteTextures(1, &page);
    }
    pages.clear();
    // With the ranges gone no code point is found: text measures 0 and draws nothing until the
    // next load, whose page index starts at 0 again.
    glyphs.clear();
    ranges.clear();
    drawnGlyphs.clear();
}

// Drops the texture names without deleting them, as is needed once their context is gone: in a new
// context the same numbers may name other textures.
void Font::forget()
{
    pages.clear();
    glyphs.clear();
    ranges.clear();
    drawnGlyphs.clear();
}

} // namespace verda
