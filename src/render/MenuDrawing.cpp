#include "render/MenuDrawing.h"

#include "render/Render.h"

#include <GLES2/gl2.h>

namespace verda {

void drawSpiralStem(Render& renderer, const Mat4& matrix, const std::vector<Vec2>& strip, const Color& colour)
{
    renderer.useProgram(&renderer.stdProgram);
    renderer.stdProgram.setTransform(matrix);
    renderer.stdProgram.setColor(colour);
    static_assert(sizeof(Vec2) == 2 * sizeof(float), "the strip is read as packed 2-float points");
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, strip.data());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.size()));
    glDisableVertexAttribArray(0);
}

void drawLevelNode(Render& renderer, const Mat4& matrix, Vec2 stalkBase, Vec2 stalkEnd, Vec2 centre,
                   float radius, const Color& colour)
{
    renderer.useProgram(&renderer.stdProgram);
    renderer.stdProgram.setTransform(matrix);
    renderer.stdProgram.setColor(colour);
    renderer.drawLine(matrix, stalkBase, stalkEnd);
    renderer.useProgram(&renderer.circleProgram);
    renderer.circleProgram.setColor(colour);
    renderer.drawCircle(radius, matrix, centre);
}

void drawMenuMask(Render& renderer)
{
    renderer.menuMask.draw(renderer);
}

} // namespace verda
