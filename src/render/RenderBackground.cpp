// The starfield behind every chapter.
#include "render/Render.h"

#include <GLES2/gl2.h>

namespace verda {

void Render::buildStarfield(int count)
{
    backgroundStars = scatterStars(count, aspect);
    starfieldAspect = aspect;
    uploadStarfield();
}

void Render::uploadStarfield()
{
    // Stars kept from another drawing size keep their place relative to the view's width.
    if (starfieldAspect != aspect && starfieldAspect > 0.0f) {
        for (StarRecord& star : backgroundStars)
            star.x *= aspect / starfieldAspect;
        starfieldAspect = aspect;
    }
    const std::vector<float> vertices = starVertices(backgroundStars);
    starVbo.upload(vertices.data(), static_cast<int>(vertices.size() * sizeof(float)), VBO::StaticDraw);
}

void Render::drawStarfield()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    useProgram(&starfieldProgram);
    // The star layer grows a little when zooming in and drifts against the camera by 5 %.
    const float f = zoom * 0.5f + 1.0f;
    starfieldProgram.setTransform(
        Mat4::translation(camera.x * zoom * f * -0.05f, camera.y * zoom * f * -0.05f)
        * Mat4::scaling(f / aspect, f, 1.0f));
    starVbo.bind();
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
    GLint first = 0;
    for (const StarRecord& star : backgroundStars) {
        starfieldProgram.setColor(1.0f, 1.0f, 1.0f, starAlpha(star, midPhase));
        glDrawArrays(GL_TRIANGLE_STRIP, first, 4);
        first += 4;
    }
    starVbo.unbind();
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glDisable(GL_BLEND);
}

} // namespace verda
