#pragma once

#include "core/Color.h"
#include "core/Mat4.h"
#include "core/Vec2.h"

#include <array>
#include <string>
#include <vector>

namespace verda {

class Render;

// A block of text lines in the title font, centred on a point and scaled once so that its
// widest line fits the circle of the given radius at that line's own height.
class CircleLabel {
public:
    // The text is split at every newline; an empty line counts, a trailing newline too.
    CircleLabel(Vec2 centre, float size, const std::string& text);

    // Fits the scale on the first draw (the font is loaded by then) and keeps it.
    void draw(Render& renderer, const Mat4& matrix, const Color& colour);

    // The line height for lines of these widths (at size 1) in a circle of radius size:
    // size * 1.7 / widest, then five times averaged with the chord at the widest line's
    // height, so that line touches the circle. 0 when no line has a width.
    static float fitScale(const std::vector<float>& lineWidths, float size);
    // Baseline of the first line: the block is centred vertically on the centre.
    float firstBaseline() const;

    Vec2 centre;
    float size;
    float scale = 0.0f;
    std::vector<std::string> lines;
};

} // namespace verda
