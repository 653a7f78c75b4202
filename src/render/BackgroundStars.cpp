#include "render/BackgroundStars.h"

#include "render/AnimationClocks.h"
#include "render/ShaderLibrary.h"
#include "render/WorldView.h"

#include <GLES2/gl2.h>

namespace verda {

void BackgroundStars::scatter(int count)
{
    stars = scatterStars(count, view.aspect());
    scatteredAspect = view.aspect();
    upload();
}

void BackgroundStars::setUp()
{
    if (stars.empty())
        scatter(100);
    else
        upload();
}

void BackgroundStars::upload()
{
    // Stars kept from another drawing size keep their place relative to the view's width.
    const float aspect = view.aspect();
    if (scatteredAspect != aspect && scatteredAspect > 0.0f) {
        for (StarRecord& star : stars)
            star.x *= aspect / scatteredAspect;
        scatteredAspect = aspect;
    }
    const std::vector<float> vertices = starVertices(stars);
    starVbo.upload(vertices.data(), static_cast<int>(vertices.size() * sizeof(float)), VBO::StaticDraw);
}

void BackgroundStars::draw() const
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    const ShaderProgram& starfield = programs.useProgram(Program::Starfield);
    // The star layer grows a little when zooming in and drifts against the camera by 5 %.
    const float zoom = view.zoom();
    const Vec2 camera = view.camera();
    const float f = zoom * 0.5f + 1.0f;
    starfield.setTransform(Mat4::translation(camera.x * zoom * f * -0.05f, camera.y * zoom * f * -0.05f)
                           * Mat4::scaling(f / view.aspect(), f, 1.0f));
    // One draw for every star: a draw per star cost software rendering more than the stars.
    starfield.setColor(1.0f, 1.0f, 1.0f, 1.0f);
    starfield.setTime(clocks.midPhase());
    starVbo.bind();
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    constexpr GLsizei Stride = StarVertexFloats * sizeof(float);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(8));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stars.size() * 6));
    starVbo.unbind();
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glDisable(GL_BLEND);
}

} // namespace verda
