#include "render/Font.h"

#include "render/FontDrawer2D.h"
#include "render/GlyphRasterizer.h"
#include "render/RenderResource.h"
#include "render/Utf8.h"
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
    : RenderResource(std::move(other)), size(other.size), pages(std::move(other.pages)),
      glyphs(std::move(other.glyphs)), ranges(std::move(other.ranges))
{
    other.pages.clear();
}

Font& Font::operator=(Font&& other) noexcept
{
    if (this != &other) {
        release();
        size = other.size;
        pages = std::move(other.pages);
        glyphs = std::move(other.glyphs);
        ranges = std::move(other.ranges);
        other.pages.clear();
    }
    return *this;
}

bool Font::load(const std::string& path)
{
    size = RasterSize;
    AssetArchive* archive = AssetArchive::instance();
    if (!archive)
        return false;
    AssetData file = archive->readFile(path);
    if (!file)
        return false;
    return loadFromMemory(reinterpret_cast<const unsigned char*>(file.bytes.get()), file.size);
}

bool Font::loadFromMemory(const unsigned char* bytes, std::size_t length)
{
    size = RasterSize;
    GlyphRasterizer rasterizer(bytes, length, size);
    if (!rasterizer.build(CodeRanges, static_cast<int>(pages.size()), glyphs, ranges))
        return false;

    const GlyphRasterizer::Atlas& atlas = rasterizer.atlas();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows of one byte are not 4-byte aligned in general.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, atlas.width, atlas.height, 0, GL_ALPHA,
                 GL_UNSIGNED_BYTE, atlas.pixels.data());
    RenderResource::countUpload(atlas.pixels.size());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages.push_back(texture);
    return true;
}

const GlyphRange* Font::rangeOf(int codePoint) const
{
    for (const GlyphRange& range : ranges) {
        if (range.first <= codePoint && codePoint <= range.last)
            return &range;
    }
    return nullptr;
}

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
        const Glyph* glyph = find(code);
        if (!glyph)
            continue;
        // As FontDrawer2D places the glyph's quad.
        const std::array<float, 4> quad = {pen + glyph->left, glyph->bottom, pen + glyph->left + glyph->width,
                                           glyph->bottom + glyph->height};
        box = any ? std::array<float, 4>{std::min(box[0], quad[0]), std::min(box[1], quad[1]),
                                         std::max(box[2], quad[2]), std::max(box[3], quad[3])}
                  : quad;
        any = true;
        pen += glyph->advance;
    }
    return box;
}

void Font::drawText(const std::string& text) const
{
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
            if (bound != 0)
                drawer.flush();
            glBindTexture(GL_TEXTURE_2D, page);
            bound = page;
        }
        drawer.glyph(glyphs[static_cast<std::size_t>(index)]);
    }
    return bound;
}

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
    glyphs.clear();
    ranges.clear();
}

void Font::forget()
{
    pages.clear();
    glyphs.clear();
    ranges.clear();
}

} // namespace verda
