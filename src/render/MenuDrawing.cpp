#include "render/MenuDrawing.h"

#include "core/Angles.h"
#include "render/Render.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace verda {

namespace {

// The renderer's own circle outlines have this many points; a level's circle needs fewer the
// smaller it is on the screen.
constexpr int MostRimPoints = 100;
constexpr int FewestRimSegments = 8;
// How far a chord of a level's circle may stray inside the true circle, in pixels: a third of
// a pixel does not show on a rim two pixels wide, and every triangle fewer is setup software
// rendering saves.
constexpr float RimTolerancePixels = 0.3f;

// The segments that keep a circle of `radiusPixels` round to within the tolerance: a chord
// over the angle 2a lies r (1 - cos a) inside the circle.
int rimSegments(float radiusPixels)
{
    if (!(radiusPixels > RimTolerancePixels))
        return FewestRimSegments;
    const float halfAngle = std::acos(1.0f - RimTolerancePixels / radiusPixels);
    const int segments = static_cast<int>(std::ceil(Pi / halfAngle));
    return std::clamp(segments, FewestRimSegments, MostRimPoints - 1);
}

// Client-side points drawn with the current program.
void drawPoints(GLenum mode, const std::vector<Vec2>& points)
{
    static_assert(sizeof(Vec2) == 2 * sizeof(float), "points are read as packed 2-float pairs");
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, points.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(points.size()));
    glDisableVertexAttribArray(0);
}

} // namespace

void drawSpiralStem(Render& renderer, const Mat4& matrix, const std::vector<Vec2>& strip, const Color& colour)
{
    const ShaderProgram& flat = renderer.programs().useProgram(Program::Std);
    flat.setTransform(matrix);
    flat.setColor(colour);
    drawPoints(GL_TRIANGLE_STRIP, strip);
}

void drawLevelNodes(Render& renderer, const Mat4& matrix, const std::vector<LevelNodeShape>& nodes,
                    const Color& colour)
{
    if (nodes.empty())
        return;
    // One pixel on each side of every line and round every circle, whatever the scale.
    const float pixel = 2.0f / (-matrix[10] * static_cast<float>(renderer.height()));
    std::vector<Vec2> triangles;
    triangles.reserve(nodes.size() * 6 * MostRimPoints);
    std::vector<Vec2> rim;
    const auto addQuad = [&triangles](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
        triangles.insert(triangles.end(), {a, b, c, b, c, d});
    };
    for (const LevelNodeShape& node : nodes) {
        const Vec2 along = node.stalkEnd - node.stalkBase;
        const Vec2 side = perpendicular(along * (1.0f / length(along))) * pixel;
        addQuad(node.stalkBase - side, node.stalkBase + side, node.stalkEnd - side, node.stalkEnd + side);
        const float inner = node.radius - pixel;
        const float outer = node.radius + pixel;
        const int segments = rimSegments(outer / pixel);
        rim.clear();
        for (int i = 0; i <= segments; ++i) {
            const float a = static_cast<float>(i) * TwoPi / static_cast<float>(segments);
            rim.push_back({std::cos(a), std::sin(a)});
        }
        for (std::size_t i = 0; i + 1 < rim.size(); ++i)
            addQuad(node.centre + rim[i] * inner, node.centre + rim[i] * outer, node.centre + rim[i + 1] * inner,
                    node.centre + rim[i + 1] * outer);
    }
    const ShaderProgram& flat = renderer.programs().useProgram(Program::Std);
    flat.setTransform(matrix);
    flat.setColor(colour);
    drawPoints(GL_TRIANGLES, triangles);
}

void drawMenuMask(Render& renderer, const std::array<float, 4>& drawn)
{
    const auto texture = [](float clip) { return clip * 0.5f + 0.5f; };
    renderer.menuMask().draw(renderer, {texture(drawn[0]), texture(drawn[1]), texture(drawn[2]), texture(drawn[3])});
}

} // namespace verda
