#pragma once

namespace verda {

struct Glyph;

// Where a font sends its glyphs: adds one at the pen and advances, then draws a batch.
class FontDrawer {
public:
    virtual ~FontDrawer() = default;
    // Adds one glyph at the pen and advances the pen by its advance.
    virtual void glyph(const Glyph& glyph) = 0;
    // Draws what was added and forgets it.
    virtual void flush() = 0;
};

} // namespace verda
