// The starfield behind every chapter.
#include "render/Render.h"

#include <GLES2/gl2.h>

namespace verda {

void Render::buildStarfield(int count)
{
    backgroundStars = scatterStars(count, worldView.aspect());
    starfieldAspect = worldView.aspect();
    uploadStarfield();
}

void Render::uploadStarfield()
{
    // Stars kept from another drawing size keep their place relative to the view's width.
    if (starfieldAspect != worldView.aspect() && starfieldAspect > 0.0f) {
        for (StarRecord& star : backgroundStars)
            star.x *= worldView.aspect() / starfieldAspect;
        starfieldAspect = worldView.aspect();
    }
    const std::vector<float> vertices = starVertices(backgroundStars);
    starVbo.upload(vertices.data(), static_cast<int>(vertices.size() * sizeof(float)), VBO::StaticDraw);
}

void Render::drawStarfield()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    shaderLibrary.useProgram(Program::Starfield);
    // The star layer grows a little when zooming in and drifts against the camera by 5 %.
    const float f = worldView.zoom() * 0.5f + 1.0f;
    shaderLibrary[Program::Starfield].setTransform(
        Mat4::translation(worldView.camera().x * worldView.zoom() * f * -0.05f, worldView.camera().y * worldView.zoom() * f * -0.05f)
        * Mat4::scaling(f / worldView.aspect(), f, 1.0f));
    // One draw for every star: a draw per star cost software rendering more than the stars.
    shaderLibrary[Program::Starfield].setColor(1.0f, 1.0f, 1.0f, 1.0f);
    shaderLibrary[Program::Starfield].setTime(animationClocks.midPhase());
    starVbo.bind();
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    constexpr GLsizei Stride = StarVertexFloats * sizeof(float);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(8));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(backgroundStars.size() * 6));
    starVbo.unbind();
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glDisable(GL_BLEND);
}

} // namespace verda
