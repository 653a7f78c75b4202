/*
 * Redraws chosen rectangles of a texture at the same place on the target, gathering them into one
 * list of triangles for a single draw. Widening an area first takes in the pixels that lines cover
 * beyond their geometry.
 */
#include "render/TexturePatches.h"

#include "render/Render.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace verda {

TextureArea widenedByLineReach(const TextureArea& area, int width, int height)
{
    // Two pixels in texture coordinates: 0.0025 at width 800. An area of no size gains one here,
    // so it is no longer skipped when drawn.
    const float marginX = 2.0f / static_cast<float>(width);
    const float marginY = 2.0f / static_cast<float>(height);
    return {std::max(area[0] - marginX, 0.0f), std::max(area[1] - marginY, 0.0f), std::min(area[2] + marginX, 1.0f),
            std::min(area[3] + marginY, 1.0f)};
}

void drawTexturePatches(Render& renderer, unsigned int texture, const std::vector<TextureArea>& areas)
{
    // Two triangles per area, positions on the target and texture coordinates alike.
    std::vector<float> positions;
    std::vector<float> texcoords;
    for (const TextureArea& area : areas) {
        if (area[2] <= area[0] || area[3] <= area[1])
            continue;
        const float corners[6][2] = {{area[0], area[1]}, {area[2], area[1]}, {area[2], area[3]},
                                     {area[0], area[1]}, {area[2], area[3]}, {area[0], area[3]}};
        for (const auto& corner : corners) {
            texcoords.insert(texcoords.end(), {corner[0], corner[1]});
            // Texture coordinates 0 to 1 become clip positions -1 to 1, so 0.25 lands at -0.5.
            // Overlapping areas are not merged: their common part is drawn twice.
            positions.insert(positions.end(), {corner[0] * 2.0f - 1.0f, corner[1] * 2.0f - 1.0f});
        }
    }
    // Returning here leaves the bound program and texture as they were.
    if (positions.empty())
        return;
    renderer.programs().useProgram(Program::Copy).setSampler(ShaderProgram::Tex0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions.data());
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, texcoords.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions.size() / 2));
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace verda
