/*
 * Queues eight shifted copies of the text at a fraction of its alpha, flushes them, then draws the
 * core on top at the exact position in the full colour.
 */
#include "render/GlowingText.h"

#include "render/Font.h"
#include "render/FontDrawer2D.h"
#include "render/ShaderProgram.h"

namespace verda {

namespace {

// Eight copies round the core at the halo's reach, each faint: together a soft glow.
constexpr Vec2 HaloOffsets[] = {{1.0f, 0.0f},       {0.7071f, 0.7071f},  {0.0f, 1.0f},  {-0.7071f, 0.7071f},
                                {-1.0f, 0.0f},      {-0.7071f, -0.7071f}, {0.0f, -1.0f}, {0.7071f, -0.7071f}};
constexpr float HaloAlpha = 0.22f;

} // namespace

void drawGlowingText(const Font& font, const ShaderProgram& program, Vec2 baselineStart, float size,
                     const std::string& text, const Color& color, float halo)
{
    FontDrawer2D& drawer = FontDrawer2D::instance();
    drawer.size = size;
    // Only alpha is scaled, so the halo fades along with the text: at alpha 0.5 each copy is drawn
    // at 0.11.
    program.setColor(color[0], color[1], color[2], color[3] * HaloAlpha);
    unsigned int page = 0;
    for (Vec2 offset : HaloOffsets) {
        drawer.penX = baselineStart.x + offset.x * halo;
        drawer.penY = baselineStart.y + offset.y * halo;
        page = font.queueText(text, page);
    }
    // The copies must leave the queue while the faint colour is set, before the core's replaces
    // it.
    if (page != 0)
        drawer.flush();
    program.setColor(color);
    font.drawTextAt(baselineStart.x, baselineStart.y, size, text);
}

} // namespace verda
