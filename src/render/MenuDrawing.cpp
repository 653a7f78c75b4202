#include "render/MenuDrawing.h"

#include "core/Angles.h"
#include "render/Render.h"

#include <GLES2/gl2.h>

#include <cmath>

namespace verda {

namespace {

// The unit circle at the points of the renderer's own circle outlines.
std::vector<Vec2> unitRim()
{
    constexpr int RimPoints = 100;
    std::vector<Vec2> rim;
    for (int i = 0; i < RimPoints; ++i) {
        const float a = static_cast<float>(i) * TwoPi / static_cast<float>(RimPoints - 1);
        rim.push_back({std::cos(a), std::sin(a)});
    }
    return rim;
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
    renderer.useProgram(&renderer.stdProgram);
    renderer.stdProgram.setTransform(matrix);
    renderer.stdProgram.setColor(colour);
    drawPoints(GL_TRIANGLE_STRIP, strip);
}

void drawLevelNodes(Render& renderer, const Mat4& matrix, const std::vector<LevelNodeShape>& nodes,
                    const Color& colour)
{
    if (nodes.empty())
        return;
    // One pixel on each side of every line and round every circle, whatever the scale.
    const float pixel = 2.0f / (-matrix[10] * static_cast<float>(renderer.height()));
    static const std::vector<Vec2> rim = unitRim();
    std::vector<Vec2> triangles;
    triangles.reserve(nodes.size() * (6 + 6 * (rim.size() - 1)));
    const auto addQuad = [&triangles](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
        triangles.insert(triangles.end(), {a, b, c, b, c, d});
    };
    for (const LevelNodeShape& node : nodes) {
        const Vec2 along = node.stalkEnd - node.stalkBase;
        const Vec2 side = perpendicular(along * (1.0f / length(along))) * pixel;
        addQuad(node.stalkBase - side, node.stalkBase + side, node.stalkEnd - side, node.stalkEnd + side);
        const float inner = node.radius - pixel;
        const float outer = node.radius + pixel;
        for (std::size_t i = 0; i + 1 < rim.size(); ++i)
            addQuad(node.centre + rim[i] * inner, node.centre + rim[i] * outer, node.centre + rim[i + 1] * inner,
                    node.centre + rim[i + 1] * outer);
    }
    renderer.useProgram(&renderer.stdProgram);
    renderer.stdProgram.setTransform(matrix);
    renderer.stdProgram.setColor(colour);
    drawPoints(GL_TRIANGLES, triangles);
}

void drawMenuMask(Render& renderer)
{
    renderer.menuMask.draw(renderer);
}

} // namespace verda
