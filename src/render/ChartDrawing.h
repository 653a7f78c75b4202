#pragma once

#include "core/Color.h"
#include "core/Mat4.h"
#include "core/Vec2.h"

#include <vector>

namespace verda {

class Render;

// The triangle strip (x, y pairs) of a line through the points, `width` wide across, its
// joins mitred (at most twice the width at a sharp turn). Empty for fewer than two points.
std::vector<float> lineStrip(const std::vector<Vec2>& points, float width);

// One line of a chart: its strip (lineStrip) and colour.
struct ChartLine {
    std::vector<float> strip;
    Color colour;
};

// A chart's lines straight onto the frame under the matrix, in order (the last on top), each
// blended over what is there by its colour's alpha times the opacity.
void drawChartLines(Render& render, const Mat4& matrix, const std::vector<ChartLine>& lines, float opacity);

} // namespace verda
