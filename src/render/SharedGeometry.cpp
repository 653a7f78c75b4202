/*
 * Fills a few static buffers once in build() and then draws discs, rings, ripples and turned quads
 * from them; lines, arrows and loose triangles come from arrays in client memory instead. The
 * vertex counts written in the draws repeat what build() uploads, so the two must change together.
 * Uniforms go to the program bound last through the ShaderLibrary, and drawCircleOutline and
 * drawRipple bind their own first. Draws disable the attributes they enabled and leave no array
 * buffer bound, so that the next draw starts from a known state.
 */
#include "render/SharedGeometry.h"

#include "core/Angles.h"
#include "render/BlendOver.h"
#include "render/LinkMesh.h"
#include "render/ScreenTarget.h"
#include "render/ShaderLibrary.h"
#include "render/TreeMesh.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace verda {

namespace {

// The corners go round the quad, as a triangle fan needs; the quad buffer in build() is in strip
// order instead.
const float ScreenQuadPositions[8] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
const float ScreenQuadTexcoords[8] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f};

// The points must differ, since their distance is divided by.
Vec2 unitVector(Vec2 from, Vec2 to)
{
    const Vec2 d = to - from;
    return d * (1.0f / length(d));
}

// Draws client-side 2-float positions on attribute 0.
void drawPositions(GLenum mode, const float* positions, int count)
{
    // With a buffer bound, the pointer below would be read as an offset into it. With none it is a
    // client address, read only when glDrawArrays runs, so the array must live until then.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glDrawArrays(mode, 0, count);
    glDisableVertexAttribArray(0);
}

// A disc as a fan of wedges whose polygon encloses the unit circle; every disc shader fades
// its own round edge inside it. Few, wide wedges rasterise far faster in software than many
// thin ones, and the texcoords still put the circle at 0.5 +- 0.5.
std::vector<float> fanVertices(int wedges)
{
    std::vector<float> disc = {0.0f, 0.0f, 0.5f, 0.5f};
    // The middle of a rim edge lies at cos(pi / wedges) of the corner radius, so the corners move
    // out by the inverse: about 1.082 for 8 wedges, 1.020 for 16. The corners' texcoords may
    // therefore pass 0 or 1.
    const float enclose = 1.0f / std::cos(TwoPi / static_cast<float>(2 * wedges));
    for (int i = 0; i <= wedges; ++i) {
        // The modulo gives the last rim vertex exactly the first one's angle, so rounding leaves
        // no gap where the fan closes.
        const float a = static_cast<float>(i % wedges) * TwoPi / static_cast<float>(wedges);
        const float c = std::cos(a) * enclose;
        const float s = std::sin(a) * enclose;
        disc.insert(disc.end(), {c, s, 0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    return disc;
}

template <typename T>
void uploadStatic(VBO& buffer, const std::vector<T>& data)
{
    buffer.upload(data.data(), static_cast<int>(data.size() * sizeof(T)), VBO::StaticDraw);
}

} // namespace

void drawScreenQuad(const float* texcoords)
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, ScreenQuadPositions);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, texcoords ? texcoords : ScreenQuadTexcoords);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
}

void SharedGeometry::build(const std::function<void()>& afterStep)
{
    // afterStep must hold a function. On a first build it runs while the later buffers are still
    // empty, so it may draw only with those uploaded before it.
    uploadStatic(discVbo, fanVertices(DiscSegments));
    uploadStatic(objectDiscVbo, fanVertices(ObjectDiscSegments));
    afterStep();
    constexpr int RimVertices = 100;
    std::vector<float> ring;
    for (int i = 0; i < RimVertices; ++i) {
        // Dividing by 99 puts the last pair at the full turn, over the first, which closes the
        // strip. Both vertices of a pair share one point and differ in the third float alone; the
        // width comes from drawCircle's params.
        const float a = static_cast<float>(i) * TwoPi / static_cast<float>(RimVertices - 1);
        const float c = std::cos(a);
        const float s = std::sin(a);
        ring.insert(ring.end(), {c, s, -1.0f, c, s, 1.0f});
    }
    uploadStatic(ringVbo, ring);
    afterStep();

    uploadStatic(quadVbo, std::vector<float>{-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f});
    std::vector<float> ripple;
    // Thirteen pairs of an angle and 0 or 1, not positions: the 26 vertices drawRipple draws.
    for (int i = 0; i <= 12; ++i) {
        const float a = static_cast<float>(i) * TwoPi / 12.0f;
        ripple.insert(ripple.end(), {a, 0.0f, a, 1.0f});
    }
    uploadStatic(rippleVbo, ripple);
    afterStep();

    uploadStatic(treeIndexVbo, buildTreeIndices());
    afterStep();
    uploadStatic(linkStrideIndexVbo, buildLinkStrideIndices());
    afterStep();
}

// The matrix serves only to find the width here: the program must already have it as its
// transform, and its element 10 must be negative.
void SharedGeometry::drawLine(const Mat4& matrix, Vec2 a, Vec2 b) const
{
    // A pixel is 2 / height in clip space, and dividing by the matrix's scale brings it back to
    // the line's units. At height 800 and element 10 of -2, w is 0.00125.
    const float w = 2.0f / (-matrix[10] * static_cast<float>(screen.height()));
    const Vec2 n = perpendicular(unitVector(a, b)) * w;
    const float strip[8] = {a.x - n.x, a.y - n.y, a.x + n.x, a.y + n.y,
                            b.x - n.x, b.y - n.y, b.x + n.x, b.y + n.y};
    drawPositions(GL_TRIANGLE_STRIP, strip, 4);
}

void SharedGeometry::drawArrow(const Mat4& matrix, float size, Vec2 tail, Vec2 head,
                               const std::array<float, 4>& color) const
{
    if (const ShaderProgram* program = programs.currentProgram())
        program->setColor(color);
    const Vec2 u = unitVector(tail, head);
    const Vec2 p = perpendicular(u);
    blendOver();
    drawLine(matrix, head, tail);
    // Each barb goes back by size and out by half of it: with the tail at (0, 0), the head at (1,
    // 0) and size 0.2, they end at (0.8, 0.1) and (0.8, -0.1).
    drawLine(matrix, head, head + size * (-u + 0.5f * p));
    drawLine(matrix, head, head + size * (-u - 0.5f * p));
    glDisable(GL_BLEND);
}

void SharedGeometry::drawLineWithCross(const Mat4& matrix, float size, Vec2 tail, Vec2 head,
                                       const std::array<float, 4>& color) const
{
    if (const ShaderProgram* program = programs.currentProgram())
        program->setColor(color);
    const Vec2 u = unitVector(tail, head);
    const Vec2 p = perpendicular(u);
    drawLine(matrix, head, tail);
    // The arms lie at 45 degrees to the line and reach size * sqrt(2) from the head each way.
    drawLine(matrix, head - size * (u + p), head + size * (u + p));
    drawLine(matrix, head - size * (u - p), head + size * (u - p));
}

void SharedGeometry::drawTriangles(const Mat4& matrix, const float* positions, int vertices) const
{
    if (const ShaderProgram* program = programs.currentProgram())
        program->setTransform(matrix);
    drawPositions(GL_TRIANGLES, positions, vertices);
}

void SharedGeometry::drawTriangleStrip(const Mat4& matrix, const float* positions, int vertices) const
{
    if (const ShaderProgram* program = programs.currentProgram())
        program->setTransform(matrix);
    drawPositions(GL_TRIANGLE_STRIP, positions, vertices);
}

void SharedGeometry::drawDisc(float radius, const Mat4& matrix, Vec2 centre) const
{
    drawFan(discVbo, DiscSegments, radius, matrix, centre);
}

void SharedGeometry::drawObjectDisc(float radius, const Mat4& matrix, Vec2 centre) const
{
    drawFan(objectDiscVbo, ObjectDiscSegments, radius, matrix, centre);
}

void SharedGeometry::drawFan(const VBOVertex& fan, int wedges, float radius, const Mat4& matrix, Vec2 centre) const
{
    // Read from the right: the unit fan is scaled to the radius, moved to the centre, then
    // projected. With no program bound the transform is skipped.
    if (const ShaderProgram* program = programs.currentProgram())
        program->setTransform(matrix * Mat4::translation(centre.x, centre.y) * Mat4::scaling(radius, radius, 1.0f));
    fan.bind();
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
    // The centre, one rim vertex per wedge and the closing one: 10 vertices for 8 wedges.
    glDrawArrays(GL_TRIANGLE_FAN, 0, wedges + 2);
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(0);
    fan.unbind();
}

void SharedGeometry::drawCircle(float radius, const Mat4& matrix, Vec2 centre) const
{
    const ShaderProgram& circle = programs[Program::Circle];
    // Indexing the library binds nothing and the setters act on the program in use, so the circle
    // program has to be bound before this call.
    circle.setTransform(matrix * Mat4::translation(centre.x, centre.y) * Mat4::scaling(radius, radius, 1.0f));
    // Half the ring's width relative to its radius: one pixel.
    circle.setParams(2.0f / (-matrix[10] * radius * static_cast<float>(screen.height())));
    ringVbo.bind();
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, reinterpret_cast<const void*>(0));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 200);
    glDisableVertexAttribArray(0);
    ringVbo.unbind();
}

void SharedGeometry::drawCircleOutline(const Mat4& matrix, float radius, Vec2 centre,
                                       const std::array<float, 4>& color) const
{
    programs.useProgram(Program::Circle).setColor(color);
    drawCircle(radius, matrix, centre);
}

void SharedGeometry::drawRotatedQuad(const Mat4& matrix, Vec2 d, Vec2 centre, float scale) const
{
    // Local x runs along (d.y, -d.x), local y along d.
    Mat4 turn = Mat4::identity();
    // The matrix is stored by columns, so elements 0 and 1 are where local x goes and 4 and 5
    // where local y goes. For d = (0, 1) this is the identity; a d that is not of unit length
    // would also scale the quad.
    turn[0] = d.y;
    turn[1] = -d.x;
    turn[4] = d.x;
    turn[5] = d.y;
    if (const ShaderProgram* program = programs.currentProgram())
        program->setTransform(matrix * Mat4::translation(centre.x, centre.y) * Mat4::scaling(scale, scale, 1.0f)
                              * turn);
    quadVbo.bind();
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, reinterpret_cast<const void*>(0));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
    quadVbo.unbind();
}

void SharedGeometry::drawRipple(const Mat4& matrix, Vec2 centre, float radius, const std::array<float, 4>& color) const
{
    const ShaderProgram& ring = programs.useProgram(Program::Ring);
    ring.setTransform(matrix * Mat4::translation(centre.x, centre.y) * Mat4::scaling(radius, radius, 1.0f));
    ring.setColor(color);
    rippleVbo.bind();
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, reinterpret_cast<const void*>(0));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 26);
    glDisableVertexAttribArray(0);
    rippleVbo.unbind();
}

} // namespace verda
