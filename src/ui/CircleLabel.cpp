/*
 * Splits a text into lines and draws them as a centred block that fits a circle. The first draw
 * sets scale through fitScale, and firstBaseline then reads it to place the block; until that draw
 * it returns just centre.y. Changing lines or size later does not refit the text unless scale is
 * set back to 0.
 */
#include "ui/CircleLabel.h"

#include "render/ControlDrawing.h"
#include "render/Render.h"

#include <algorithm>
#include <cmath>

namespace verda {

CircleLabel::CircleLabel(Vec2 labelCentre, float labelSize, const std::string& text)
    : centre(labelCentre), size(labelSize)
{
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

float CircleLabel::fitScale(const std::vector<float>& lineWidths, float size)
{
    if (lineWidths.empty())
        return 0.0f;
    const auto widestLine = std::max_element(lineWidths.begin(), lineWidths.end());
    const float widest = *widestLine;
    if (widest <= 0.0f)
        return 0.0f;
    // k is the index of the widest line, the first one on a tie. For widths 2 and 4 and size 0.5,
    // scale starts at 0.2125, the offset is 0.106, the chord 0.4886, and the first average 0.2101.
    const float k = static_cast<float>(widestLine - lineWidths.begin());
    const float n = static_cast<float>(lineWidths.size());
    float scale = size * 1.7f / widest;
    if (lineWidths.size() >= 2) {
        for (int i = 0; i < 5; ++i) {
            const float offset = (k - n * 0.5f + 0.5f) * scale;
            // A widest line beyond the rim would have no chord: it gets none rather than NaN.
            const float chord = std::sqrt(std::max(size * size - offset * offset, 0.0f));
            scale = (chord * 1.7f / widest + scale) * 0.5f;
        }
    }
    return scale;
}

float CircleLabel::firstBaseline() const
{
    return centre.y + (static_cast<float>(lines.size()) * 0.5f - 0.8f) * scale;
}

void CircleLabel::draw(Render& renderer, const Mat4& matrix, const Color& colour)
{
    if (scale == 0.0f) {
        std::vector<float> widths;
        for (const std::string& line : lines)
            widths.push_back(renderer.titleFont().measure(line));
        scale = fitScale(widths, size);
    }
    drawCentredLines(renderer, matrix, renderer.titleFont(), lines, {centre.x, firstBaseline()}, scale, colour);
}

} // namespace verda
