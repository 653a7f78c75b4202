#pragma once

#include "core/Color.h"
#include "services/Control.h"

#include <array>
#include <string>

namespace verda {

class ClickEvent;
class Font;

// A line of clickable text, picked by the rectangle it covers.
class HyperLink : public Control {
public:
    // Placed at (-1, -1) until its chapter positions it.
    HyperLink(ClickEvent* listener, const std::string& text, const Font* font, float height, const Color& normal,
              const Color& highlight);

    // 0 inside [x, x + width) x [y, y + height), else the distance to the nearest edge or
    // corner. The width is measured with the font when first needed.
    float distance(Vec2 point) const override;
    void draw() override;
    void click() override;

    const Color& colour() const { return colours[highlighted ? 1 : 0]; }

    std::string text;
    ClickEvent* listener;
    std::array<Color, 2> colours;
    // Left end of the baseline, and the lower left corner of the hit rectangle.
    Vec2 position{-1.0f, -1.0f};
    // Hit-rectangle width (0 until measured) and height (the text size).
    mutable Vec2 size;
    const Font* font;
};

} // namespace verda
