/*
 * Turns a row of points into a ribbon of triangles and draws such ribbons over the frame.
 * lineStrip works in the points' own units, so the matrix given to drawChartLines scales a line's
 * width along with its shape. The strips are plain data that can be built once and drawn with any
 * opacity.
 */
#include "render/ChartDrawing.h"

#include "render/BlendOver.h"
#include "render/Render.h"

#include <algorithm>

namespace verda {

namespace {

// The unit normal of the segment from a to b, or none (zero) when the points are one.
Vec2 normalOf(Vec2 a, Vec2 b)
{
    const float d = length(b - a);
    return d > 0.0f ? perpendicular((b - a) * (1.0f / d)) : Vec2{};
}

} // namespace

std::vector<float> lineStrip(const std::vector<Vec2>& points, float width)
{
    std::vector<float> strip;
    if (points.size() < 2)
        return strip;
    strip.reserve(points.size() * 4);
    const float half = width * 0.5f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 before = i > 0 ? normalOf(points[i - 1], points[i]) : Vec2{};
        const Vec2 after = i + 1 < points.size() ? normalOf(points[i], points[i + 1]) : Vec2{};
        Vec2 normal = before + after;
        const float sum = length(normal);
        // Where the line doubles straight back the two normals cancel, so one segment's own normal
        // is used.
        normal = sum > 0.0f ? normal * (1.0f / sum) : (length(before) > 0.0f ? before : after);
        // The mitre keeps the line's width across both segments; a sharp turn is cut short.
        const Vec2 segment = length(before) > 0.0f ? before : after;
        const float cosine = dot(normal, segment);
        // A right-angle turn has cosine 0.71 and reaches 1.41 times half the width; past 120
        // degrees the floor of 0.5 holds the reach at the full width. The floor also prevents a
        // division by zero when neighbouring points coincide.
        const float reach = half / std::max(cosine, 0.5f);
        const Vec2 p = points[i];
        strip.insert(strip.end(), {p.x - normal.x * reach, p.y - normal.y * reach, p.x + normal.x * reach,
                                   p.y + normal.y * reach});
    }
    return strip;
}

void drawChartLines(Render& render, const Mat4& matrix, const std::vector<ChartLine>& lines, float opacity)
{
    if (!render.ready())
        return;
    blendOver();
    const ShaderProgram& flat = render.programs().useProgram(Program::Std);
    for (const ChartLine& line : lines) {
        if (line.strip.empty())
            continue;
        flat.setColor({line.colour[0], line.colour[1], line.colour[2], line.colour[3] * opacity});
        render.geometry().drawTriangleStrip(matrix, line.strip.data(), static_cast<int>(line.strip.size() / 2));
    }
    glDisable(GL_BLEND);
}

} // namespace verda
