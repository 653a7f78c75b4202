// Any bytes as a marked-up text in UTF-8: decoding never reads past the end, and layout
// into runs (tags, line breaks, wrapping, alignment) ends with runs the font can measure.
#include "render/Font.h"
#include "render/TextLayout.h"
#include "render/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// A font without GL: every ASCII and Cyrillic code point has a glyph of half its size.
verda::Font standInFont()
{
    verda::Font font;
    verda::Glyph glyph;
    glyph.advance = 0.5f;
    glyph.width = 0.5f;
    glyph.height = 1.0f;
    font.glyphs.push_back(glyph);
    for (const auto& [first, last] : {std::pair{0x20, 0x7F}, std::pair{0x400, 0x4FF}}) {
        verda::GlyphRange range;
        range.first = first;
        range.last = last;
        range.table.assign(static_cast<std::size_t>(last - first + 1), 0);
        font.ranges.push_back(range);
    }
    return font;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const verda::Font font = standInFont();
    if (size < 2)
        return 0;
    // The first two bytes choose the wrapping width and the alignment.
    const float maxWidth = static_cast<float>(data[0]) / 16.0f - 1.0f;
    const auto align = static_cast<verda::TextAlign>(data[1] % 3);
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    const char* cursor = text.data();
    const char* end = text.data() + text.size();
    while (verda::decodeUtf8(cursor, end) != 0) {
        if (cursor > end)
            __builtin_trap();
    }

    const verda::TextBlock block(font, {1, 1, 1, 1}, {1, 1, 0, 1}, 0.0f, 0.0f, maxWidth, align, text, 1.0f);
    for (const verda::TextRun& run : block.runs())
        font.measure(run.text);
    return 0;
}
