/*
 * Turns glyphs into indexed quads held in two growing arrays, then submits them as one triangle
 * list. The pen, size and both arrays are shared by whoever uses the single instance, so the pen
 * must be set before the first glyph and flush called after the last.
 */
#include "render/FontDrawer2D.h"

#include "render/BlendOver.h"
#include "render/Font.h"

#include <GLES2/gl2.h>

namespace verda {

FontDrawer2D& FontDrawer2D::instance()
{
    static FontDrawer2D drawer;
    return drawer;
}

void FontDrawer2D::glyph(const Glyph& g)
{
    // There are four floats per vertex, so a batch holds at most 16384 glyphs. This check must
    // precede base: flushing empties the arrays and restarts the indices at 0.
    if (vertices.size() / 4 + 4 > MaxVertices)
        flush();
    const auto base = static_cast<std::uint16_t>(vertices.size() / 4);
    const float left = penX + g.left * size;
    const float right = penX + (g.left + g.width) * size;
    const float bottom = penY + g.bottom * size;
    const float top = penY + (g.bottom + g.height) * size;
    // The atlas's first row is the top of each glyph, so the quad's top edge takes texTop.
    const float quad[16] = {
        left, bottom, g.texLeft, g.texTop + g.texHeight,
        left, top, g.texLeft, g.texTop,
        right, bottom, g.texLeft + g.texWidth, g.texTop + g.texHeight,
        right, top, g.texLeft + g.texWidth, g.texTop,
    };
    vertices.insert(vertices.end(), quad, quad + 16);
    const std::uint16_t quadIndices[6] = {
        base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
        static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 1),
        static_cast<std::uint16_t>(base + 3)};
    indices.insert(indices.end(), quadIndices, quadIndices + 6);
    penX += g.advance * size;
}

void FontDrawer2D::flush()
{
    if (!indices.empty()) {
        // With no buffer bound, the pointers below are read as client memory addresses; a buffer
        // left bound would turn them into offsets.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, vertices.data());
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, vertices.data() + 2);
        blendOver();
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
        glDisableVertexAttribArray(0);
        glDisableVertexAttribArray(1);
    }
    vertices.clear();
    indices.clear();
}

} // namespace verda
