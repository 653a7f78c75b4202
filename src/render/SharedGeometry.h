#pragma once

#include "core/Mat4.h"
#include "core/Vec2.h"
#include "render/VBO.h"

#include <array>
#include <functional>

namespace verda {

class ScreenTarget;
class ShaderLibrary;

// Draws the screen quad, from client-side arrays, with the program in use: positions (-1, -1)
// to (1, 1) on attribute 0, texcoords on attribute 1 (0 to 1 unless given, 4 x 2 floats).
void drawScreenQuad(const float* texcoords = nullptr);

// The buffers every drawing shares (the discs, the ring, the quad, the ripple, the index
// buffers of every tree and every link) and the draws made on them. Unless said otherwise a
// draw uses the program in use, giving it the transform. Lines and rings are a pixel wide on
// the window whatever the matrix's scale.
class SharedGeometry {
public:
    // Wedges of the shared disc's triangle fan (centre, then DiscSegments + 1 rim vertices).
    static constexpr int DiscSegments = 16;
    // Wedges of the fan planets, stars and black holes are drawn on, whose light ends inside
    // their circle. Software rendering shades the 4 x 4 blocks along every edge between two
    // wedges once for each: eight wide wedges cost less than sixteen, though their octagon
    // encloses a few more pixels.
    static constexpr int ObjectDiscSegments = 8;

    SharedGeometry(ShaderLibrary& programs, const ScreenTarget& screen) : programs(programs), screen(screen) {}

    // Uploads every buffer, calling afterStep between uploads (the loading animation's frames).
    void build(const std::function<void()>& afterStep);

    // A line one pixel to each side, from client-side positions.
    void drawLine(const Mat4& matrix, Vec2 a, Vec2 b) const;
    // A drag's arrow from tail to head in the colour, blended by its alpha (the tutorial's
    // arrow fades), whatever blending the pass before left; blending is off after it.
    void drawArrow(const Mat4& matrix, float size, Vec2 tail, Vec2 head, const std::array<float, 4>& color) const;
    // A cut's line from tail to head with a cross at the head, in the colour.
    void drawLineWithCross(const Mat4& matrix, float size, Vec2 tail, Vec2 head,
                           const std::array<float, 4>& color) const;
    // Flat triangles from client-side positions (x, y pairs), three vertices each, or one
    // strip of them.
    void drawTriangles(const Mat4& matrix, const float* positions, int vertices) const;
    void drawTriangleStrip(const Mat4& matrix, const float* positions, int vertices) const;
    // A disc of the radius on the shared fan of DiscSegments wedges.
    void drawDisc(float radius, const Mat4& matrix, Vec2 centre) const;
    // The same on the fan of ObjectDiscSegments wedges, for shaders whose light ends at the
    // unit circle.
    void drawObjectDisc(float radius, const Mat4& matrix, Vec2 centre) const;
    // A one-pixel ring; the caller has bound the circle program.
    void drawCircle(float radius, const Mat4& matrix, Vec2 centre) const;
    // The same in the colour, binding the circle program.
    void drawCircleOutline(const Mat4& matrix, float radius, Vec2 centre, const std::array<float, 4>& color) const;
    // The quad turned so that its local y runs along the unit direction d.
    void drawRotatedQuad(const Mat4& matrix, Vec2 d, Vec2 centre, float scale) const;
    // A ripple's ring in the colour, binding the ring program; the centre is already
    // multiplied by the zoom, as the matrix without the zoom's scale takes it.
    void drawRipple(const Mat4& matrix, Vec2 centre, float radius, const std::array<float, 4>& color) const;

    // The index buffer every tree's mesh is drawn through, and the one that draws a link
    // through every second, third or fourth point.
    const VBOIndex& treeIndices() const { return treeIndexVbo; }
    const VBOIndex& linkStrideIndices() const { return linkStrideIndexVbo; }

private:
    void drawFan(const VBOVertex& fan, int wedges, float radius, const Mat4& matrix, Vec2 centre) const;

    ShaderLibrary& programs;
    const ScreenTarget& screen;
    VBOVertex discVbo, objectDiscVbo, ringVbo, quadVbo, rippleVbo;
    VBOIndex treeIndexVbo, linkStrideIndexVbo;
};

} // namespace verda
