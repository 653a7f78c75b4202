/*
 * Draws a clickable line of text and measures how far a point is from it. Although const, distance
 * fills in size.x once there is a font and some text, and keeps that width. A later change of text
 * or font therefore needs size.x set back to 0.
 */
#include "ui/HyperLink.h"

#include "render/ControlDrawing.h"
#include "render/Font.h"
#include "render/Render.h"
#include "services/Chapter.h"
#include "services/ClickEvent.h"

#include <algorithm>

namespace verda {

HyperLink::HyperLink(ClickEvent* clickListener, const std::string& linkText, const Font* linkFont, float height,
                     const Color& normal, const Color& highlight)
    : text(linkText), listener(clickListener), colours{normal, highlight}, size(0.0f, height), font(linkFont)
{
}

float HyperLink::distance(Vec2 p) const
{
    // Without a font or text the width stays 0: no point counts as inside, but distances are still
    // returned.
    if (size.x <= 0.0f && !text.empty() && font)
        size.x = font->measure(text) * size.y;
    const float left = position.x;
    const float right = position.x + size.x;
    const float bottom = position.y;
    const float top = position.y + size.y;
    const bool withinX = p.x >= left && p.x < right;
    const bool withinY = p.y >= bottom && p.y < top;
    if (withinX && withinY)
        return 0.0f;
    // With the bottom at -1 and a height of 0.085, a point above the text at y = -0.8 is 0.115
    // away.
    if (withinX)
        return std::min(std::abs(p.y - bottom), std::abs(p.y - top));
    if (withinY)
        return std::min(std::abs(p.x - left), std::abs(p.x - right));
    return std::min({length(p - Vec2(left, bottom)), length(p - Vec2(right, bottom)), length(p - Vec2(left, top)),
                     length(p - Vec2(right, top))});
}

void HyperLink::draw()
{
    if (font)
        drawText(Render::instance(), owner->projection(), *font, text, position, size.y, colour());
}

void HyperLink::click()
{
    if (listener)
        listener->onClick(this);
}

} // namespace verda
