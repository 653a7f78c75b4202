#include "render/Render.h"

#include <GLES2/gl2.h>

namespace verda {

namespace {
Render* renderer = nullptr;
}

Render& Render::instance()
{
    if (!renderer)
        renderer = new Render();
    return *renderer;
}

bool Render::exists()
{
    return renderer != nullptr;
}

void Render::destroyInstance()
{
    delete renderer;
    renderer = nullptr;
}

void Render::init(int width, int height)
{
    drawWidth = width;
    drawHeight = height;
}

void Render::beginFrame(Vec2 /*camera*/, int /*dt*/)
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Render::endFrame(FBO* /*target*/, const std::array<float, 4>& /*forestar*/) {}

void Render::drawFade(float /*alpha*/) {}

void Render::drawWorld(World& /*world*/, FBO* /*target*/, int /*dt*/)
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

} // namespace verda
