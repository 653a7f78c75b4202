// The renderer's drawing operations for chapters, controls and the world's effects.
#include "render/Render.h"

#include "render/BlendOver.h"

#include <GLES2/gl2.h>

#include <cmath>

namespace verda {

namespace {

// Corners run counter-clockwise from the bottom left, so four vertices fill clip space as a
// triangle fan. Texture coordinates must keep the same corner order.
const float ScreenQuadPositions[8] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
const float ScreenQuadTexcoords[8] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f};

// The two points must differ, since their distance is the divisor.
Vec2 unitVector(Vec2 from, Vec2 to)
{
    const Vec2 d = to - from;
    return d * (1.0f / length(d));
}

// Draws client-side 2-float positions on attribute 0.
void drawPositions(GLenum mode, const float* positions, int count)
{
    // With no buffer bound, the pointer given below is read as an address in client memory instead
    // of an offset into a buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glDrawArrays(mode, 0, count);
    glDisableVertexAttribArray(0);
}

} // namespace

// The program, target, texture and blend state are the caller's. A null texcoords maps the whole
// texture; otherwise it must point to eight floats, as renderNoise passes to centre its pattern.
void Render::drawScreenQuad(const float* texcoords)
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

// Std is left with an identity transform, so a later draw in world coordinates has to set its own.
void Render::drawFade(float alpha)
{
    shaderLibrary.useProgram(Program::Std);
    shaderLibrary[Program::Std].setTransform(Mat4::identity());
    shaderLibrary[Program::Std].setColor(0.0f, 0.0f, 0.0f, alpha);
    blendOver();
    drawScreenQuad();
    glDisable(GL_BLEND);
}

// The matrix serves only to work out the width: the program in use must already carry it as its
// transform. With matrix[10] at -2 and a height of 1000, w is 0.001, which a scale of 2 turns into
// 0.002 of clip space's height of 2, one pixel.
void Render::drawLine(const Mat4& matrix, Vec2 a, Vec2 b)
{
    // One pixel on each side whatever the matrix's scale.
    const float w = 2.0f / (-matrix[10] * static_cast<float>(screen.height()));
    const Vec2 n = perpendicular(unitVector(a, b)) * w;
    const float strip[8] = {a.x - n.x, a.y - n.y, a.x + n.x, a.y + n.y,
                            b.x - n.x, b.y - n.y, b.x + n.x, b.y + n.y};
    drawPositions(GL_TRIANGLE_STRIP, strip, 4);
}

// The barbs run back from the head and half as far sideways: from tail (0, 0) to head (10, 0) with
// size 2 they end at (8, 1) and (8, -1).
void Render::drawArrow(float size, Vec2 tail, Vec2 head, const std::array<float, 4>& color)
{
    if (shaderLibrary.currentProgram())
        shaderLibrary.currentProgram()->setColor(color);
    const Vec2 u = unitVector(tail, head);
    const Vec2 p = perpendicular(u);
    // Blended by the colour's alpha, whatever the pass before left: the tutorial's arrow fades.
    blendOver();
    drawLine(worldView.worldMatrix(), head, tail);
    drawLine(worldView.worldMatrix(), head, head + size * (-u + 0.5f * p));
    drawLine(worldView.worldMatrix(), head, head + size * (-u - 0.5f * p));
    // Blending ends up off even if it was on before the call.
    glDisable(GL_BLEND);
}

// Unlike drawArrow, this leaves blending as the caller set it. The cross is centred on the head:
// at (10, 0) with size 1 its strokes join (9, -1) to (11, 1) and (9, 1) to (11, -1).
void Render::drawLineWithCross(float size, Vec2 tail, Vec2 head, const std::array<float, 4>& color)
{
    if (shaderLibrary.currentProgram())
        shaderLibrary.currentProgram()->setColor(color);
    const Vec2 u = unitVector(tail, head);
    const Vec2 p = perpendicular(u);
    drawLine(worldView.worldMatrix(), head, tail);
    drawLine(worldView.worldMatrix(), head - size * (u + p), head + size * (u + p));
    drawLine(worldView.worldMatrix(), head - size * (u - p), head + size * (u - p));
}

void Render::drawDisc(float radius, const Mat4& matrix, Vec2 centre)
{
    drawFan(discVbo, DiscSegments, radius, matrix, centre);
}

void Render::drawObjectDisc(float radius, const Mat4& matrix, Vec2 centre)
{
    drawFan(objectDiscVbo, ObjectDiscSegments, radius, matrix, centre);
}

void Render::drawFan(const VBOVertex& fan, int wedges, float radius, const Mat4& matrix, Vec2 centre)
{
    // Read from the right: the fan is scaled by the radius, moved to the centre, then projected.
    // This replaces the transform the program had.
    if (shaderLibrary.currentProgram())
        shaderLibrary.currentProgram()->setTransform(matrix * Mat4::translation(centre.x, centre.y)
                                     * Mat4::scaling(radius, radius, 1.0f));
    fan.bind();
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
    // A fan of n triangles takes n + 2 vertices: the hub and n + 1 rim points, the last closing
    // the circle.
    glDrawArrays(GL_TRIANGLE_FAN, 0, wedges + 2);
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(0);
    fan.unbind();
}

// Circle must already be in use, as drawCircleOutline arranges; only its uniforms are set here.
void Render::drawCircle(float radius, const Mat4& matrix, Vec2 centre)
{
    shaderLibrary[Program::Circle].setTransform(matrix * Mat4::translation(centre.x, centre.y)
                               * Mat4::scaling(radius, radius, 1.0f));
    // Half the ring's width relative to its radius: one pixel.
    shaderLibrary[Program::Circle].setParams(2.0f / (-matrix[10] * radius * static_cast<float>(screen.height())));
    ringVbo.bind();
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, reinterpret_cast<const void*>(0));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 200);
    glDisableVertexAttribArray(0);
    ringVbo.unbind();
}

void Render::drawCircleOutline(float radius, Vec2 centre, const std::array<float, 4>& color)
{
    shaderLibrary.useProgram(Program::Circle);
    shaderLibrary[Program::Circle].setColor(color);
    drawCircle(radius, worldView.worldMatrix(), centre);
}

void Render::drawRotatedQuad(const Mat4& matrix, Vec2 d, Vec2 centre, float scale)
{
    // Local x runs along (d.y, -d.x), local y along d.
    Mat4 turn = Mat4::identity();
    // For d = (0, 1) this is the identity; for d = (1, 0) it is a quarter turn clockwise. A d that
    // is not of unit length also scales the quad.
    turn[0] = d.y;
    turn[1] = -d.x;
    turn[4] = d.x;
    turn[5] = d.y;
    if (shaderLibrary.currentProgram())
        shaderLibrary.currentProgram()->setTransform(matrix * Mat4::translation(centre.x, centre.y)
                                     * Mat4::scaling(scale, scale, 1.0f) * turn);
    quadVbo.bind();
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, reinterpret_cast<const void*>(0));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
    quadVbo.unbind();
}

// Centre and radius are in the units of screenMatrix, not world units as in drawCircleOutline.
void Render::drawRipple(Vec2 centre, float radius, const std::array<float, 4>& color)
{
    shaderLibrary.useProgram(Program::Ring);
    shaderLibrary[Program::Ring].setTransform(worldView.screenMatrix() * Mat4::translation(centre.x, centre.y)
                             * Mat4::scaling(radius, radius, 1.0f));
    shaderLibrary[Program::Ring].setColor(color);
    rippleVbo.bind();
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, reinterpret_cast<const void*>(0));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 26);
    glDisableVertexAttribArray(0);
    rippleVbo.unbind();
}

void Render::useBubbleProgram(const Mat4& matrix)
{
    shaderLibrary.useProgram(Program::Booble);
    shaderLibrary[Program::Booble].setTransform(matrix);
    shaderLibrary[Program::Booble].setSampler(ShaderProgram::Tex0, 0);
    // The unit is selected before binding because glBindTexture acts on whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glowTexture.id);
}

} // namespace verda
