#pragma once

#include "render/FontDrawer.h"

#include <cstdint>
#include <vector>

namespace verda {

// Batches glyphs into textured quads and draws them with the program in use (the font
// program, whose transform and tex0 the caller has set) from client-side arrays.
// One process-wide instance; every text draw sets its pen and size first.
class FontDrawer2D : public FontDrawer {
public:
    static FontDrawer2D& instance();

    void glyph(const Glyph& glyph) override;
    // Draws with alpha blending (SRC_ALPHA, ONE_MINUS_SRC_ALPHA), which it leaves set.
    void flush() override;

    // Quads waiting for the next flush, four vertices {x, y, u, v} each.
    const std::vector<float>& pendingVertices() const { return vertices; }
    const std::vector<std::uint16_t>& pendingIndices() const { return indices; }

    float penX = 0.0f;
    float penY = 0.0f; // baseline
    float size = 1.0f;

private:
    // 16-bit indices reach 65 536 vertices: a longer batch is drawn in parts.
    static constexpr std::size_t MaxVertices = 65536;

    std::vector<float> vertices;
    std::vector<std::uint16_t> indices;
};

} // namespace verda
