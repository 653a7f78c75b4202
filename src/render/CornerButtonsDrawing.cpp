/*
 * Draws two ringed buttons of equal radius, a double arrow in one and pause bars in the other,
 * with the speed factor written to the left of the first. The rings and marks share one fading
 * alpha, while the label can outlast them. The two mark helpers choose their own program and
 * colour but rely on drawCornerButtons having turned blending on.
 */
#include "render/CornerButtonsDrawing.h"

#include "render/BlendOver.h"
#include "render/ControlDrawing.h"
#include "render/Render.h"

#include <algorithm>
#include <string>

namespace verda {

namespace {

constexpr float RingRed = 0.75f, RingGreen = 0.5f, RingBlue = 0.1f;
constexpr float MarkRed = 1.0f, MarkGreen = 0.5f, MarkBlue = 0.1f;
// The speed's height, and its gap from the ring, in units of the button's radius.
constexpr float LabelSize = 1.1f;
constexpr float LabelGap = 0.35f;

// Two arrowheads pointing forward, side by side within the ring.
void drawDoubleArrow(Render& render, const Mat4& projection, Vec2 c, float r, float alpha)
{
    // The first head's tip touches the middle of the second's base, at the centre. The farthest
    // corners lie about 0.64 of the radius out, clear of the ring.
    const float positions[12] = {
        c.x - 0.5f * r, c.y + 0.4f * r, c.x - 0.5f * r, c.y - 0.4f * r, c.x, c.y,
        c.x, c.y + 0.4f * r, c.x, c.y - 0.4f * r, c.x + 0.5f * r, c.y,
    };
    render.programs().useProgram(Program::Std).setColor({MarkRed, MarkGreen, MarkBlue, alpha});
    render.geometry().drawTriangles(projection, positions, 6);
}

// Two upright bars within the ring.
void drawPauseBars(Render& render, const Mat4& projection, Vec2 c, float r, float alpha)
{
    // The bars span -0.3 to -0.1 and 0.1 to 0.3 of the radius, so the pair is centred; each is two
    // triangles, six vertices.
    const float left = c.x - 0.3f * r, right = c.x + 0.1f * r, width = 0.2f * r, half = 0.4f * r;
    const float positions[24] = {
        left, c.y - half, left + width, c.y - half, left + width, c.y + half,
        left, c.y - half, left + width, c.y + half, left, c.y + half,
        right, c.y - half, right + width, c.y - half, right + width, c.y + half,
        right, c.y - half, right + width, c.y + half, right, c.y + half,
    };
    render.programs().useProgram(Program::Std).setColor({MarkRed, MarkGreen, MarkBlue, alpha});
    render.geometry().drawTriangles(projection, positions, 12);
}

} // namespace

void drawCornerButtons(Render& render, const Mat4& projection, const CornerButtonsLook& look)
{
    const float shown = look.shown;
    const float radius = look.radius;
    const Vec2 centre = look.speedCentre;
    const int factor = look.factor;
    // A factor other than 1 stays fully visible after the buttons have faded: at shown 0, a factor
    // of 2 still draws its label, while a factor of 1 draws nothing.
    const float labelAlpha = factor != 1 ? 1.0f : shown;
    if (!render.ready() || (shown <= 0.0f && labelAlpha <= 0.0f))
        return;
    blendOver();
    if (shown > 0.0f) {
        const Color ring{RingRed, RingGreen, RingBlue, shown};
        render.geometry().drawCircleOutline(projection, radius, centre, ring);
        drawDoubleArrow(render, projection, centre, radius, shown);
        render.geometry().drawCircleOutline(projection, radius, look.pauseCentre, ring);
        drawPauseBars(render, projection, look.pauseCentre, radius, shown);
    }
    const std::string label = "x" + std::to_string(factor);
    const Font& font = render.titleFont();
    const float size = LabelSize * radius;
    // The label's right end is fixed, so a longer factor grows away from the ring. For a radius of
    // 0.1 it ends 0.135 left of the centre, at size 0.11.
    const float right = centre.x - radius - LabelGap * radius;
    drawText(render, projection, font, label, {right - font.measure(label) * size, centre.y - 0.35f * size}, size,
             {MarkRed, MarkGreen, MarkBlue, std::min(labelAlpha, 1.0f)});
    glDisable(GL_BLEND);
}

} // namespace verda
