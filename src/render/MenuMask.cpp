/*
 * Darkens the scene target by multiplying it with one minus a stored erase alpha, touching only
 * the screen bands where that alpha can be above zero. Each draw first compares the stored texture
 * with the scene's size and aspect and rebuilds it on a mismatch. It then clips the bands to the
 * area already drawn and sends what is left as one batch of triangles.
 */
#include "render/MenuMask.h"

#include "render/Render.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace verda {

namespace {

// Where mask_frag.glsl erases nothing, in its coordinates (x from -aspect to aspect, y from
// -1 to 1): inside the edges' fade (aspect - 0.35 across, 0.75 up and down), below the title
// (0.5) and left of the buttons (0.78).
constexpr float EdgeFadeWidth = 0.35f;
constexpr float EdgeFadeStartY = 0.75f;
constexpr float TitleFadeStartY = 0.5f;
constexpr float ButtonsFadeStartX = 0.78f;

} // namespace

std::array<MenuMask::Area, 4> MenuMask::erasingBands(float aspect)
{
    // At aspect 1.6 inner is 1.25 and freeRightX 0.78, so the free middle runs from about 0.11 to
    // 0.74 across and from 0.125 to 0.75 up. An aspect of 0.35 or less leaves no middle.
    const float inner = aspect - EdgeFadeWidth;
    const float freeRightX = std::min(ButtonsFadeStartX, inner);
    if (freeRightX <= -inner)
        return {{{0.0f, 0.0f, 1.0f, 1.0f}, {}, {}, {}}};
    const float left = 0.5f - inner / (2.0f * aspect);
    const float right = 0.5f + freeRightX / (2.0f * aspect);
    const float bottom = 0.5f - EdgeFadeStartY * 0.5f;
    const float top = 0.5f + TitleFadeStartY * 0.5f;
    // The side bands stop at bottom and top, so no two bands overlap; a pixel covered twice would
    // be multiplied by the erase factor twice.
    return {{{0.0f, 0.0f, 1.0f, bottom},
             {0.0f, top, 1.0f, 1.0f},
             {0.0f, bottom, left, top},
             {right, bottom, 1.0f, top}}};
}

void MenuMask::build(Render& renderer)
{
    maskFbo.create(renderer.sceneFbo.width, renderer.sceneFbo.height);
    maskFbo.bindForDrawing();
    // Blending must be off so the shader's alpha is stored as it is, not mixed with the texture's
    // old content.
    glDisable(GL_BLEND);
    renderer.useProgram(&renderer.maskProgram);
    renderer.maskProgram.setNamed("aspect", renderer.aspect);
    renderer.drawScreenQuad();
    builtAspect = renderer.aspect;
    // The draw that called this goes on to blend into the scene, so the scene target has to be
    // bound again.
    renderer.sceneFbo.bindForDrawing();
}

void MenuMask::draw(Render& renderer, const Area& drawn)
{
    if (maskFbo.texture == 0 || maskFbo.width != renderer.sceneFbo.width
        || maskFbo.height != renderer.sceneFbo.height || builtAspect != renderer.aspect)
        build(renderer);

    // Two triangles per band, positions on the output and texture coordinates alike.
    constexpr int BandVertices = 6;
    std::array<float, 4 * BandVertices * 2> positions{};
    std::array<float, 4 * BandVertices * 2> texcoords{};
    int vertex = 0;
    // What was drawn reaches a pixel past its geometry (one-pixel lines on either side of it).
    const float marginX = 2.0f / static_cast<float>(renderer.sceneFbo.width);
    const float marginY = 2.0f / static_cast<float>(renderer.sceneFbo.height);
    for (const Area& whole : erasingBands(renderer.aspect)) {
        const Area band = {std::max(whole[0], drawn[0] - marginX), std::max(whole[1], drawn[1] - marginY),
                           std::min(whole[2], drawn[2] + marginX), std::min(whole[3], drawn[3] + marginY)};
        // This also drops the all-zero filler bands: their right edge is at most 0 and their left
        // edge at least 0.
        if (band[2] <= band[0] || band[3] <= band[1])
            continue;
        const float corners[BandVertices][2] = {{band[0], band[1]}, {band[2], band[1]}, {band[2], band[3]},
                                                {band[0], band[1]}, {band[2], band[3]}, {band[0], band[3]}};
        for (const auto& corner : corners) {
            texcoords[vertex * 2] = corner[0];
            texcoords[vertex * 2 + 1] = corner[1];
            positions[vertex * 2] = corner[0] * 2.0f - 1.0f;
            positions[vertex * 2 + 1] = corner[1] * 2.0f - 1.0f;
            ++vertex;
        }
    }

    // Set after the possible rebuild, which switches blending off.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    renderer.useProgram(&renderer.copyProgram);
    renderer.copyProgram.setSampler(ShaderProgram::Tex0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, maskFbo.texture);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions.data());
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, texcoords.data());
    // The count covers just the bands kept, so the unused tail of the arrays is not read.
    glDrawArrays(GL_TRIANGLES, 0, vertex);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

} // namespace verda
