// The world chapter's frame.
#include "render/Render.h"

#include "world/World.h"

#include <cmath>

namespace verda {

void Render::setWorldView(Vec2 cameraPoint, float worldZoom, float rotation)
{
    zoom = worldZoom;
    camera = cameraPoint;
    const Mat4 base = Mat4::chapterProjection(aspect);
    const float c = std::cos(rotation);
    const float s = std::sin(rotation);
    worldRotation = {c, s, -s, c};
    const Mat4 turn = Mat4::rotationZ(rotation);
    const Mat4 view = base * Mat4::scaling(worldZoom, worldZoom, worldZoom)
                      * Mat4::translation(-cameraPoint.x, -cameraPoint.y);
    worldInverse = view.affineInverse();
    worldMatrix = view * turn;
    screenMatrix = base * Mat4::translation(-worldZoom * cameraPoint.x, -worldZoom * cameraPoint.y) * turn;
    viewRect = {cameraPoint.x - aspect / worldZoom, cameraPoint.y - 1.0f / worldZoom,
                cameraPoint.x + aspect / worldZoom, cameraPoint.y + 1.0f / worldZoom};
}

bool Render::isCircleVisible(Vec2 centre, float radius) const
{
    const float x = worldRotation[0] * centre.x - worldRotation[1] * centre.y;
    const float y = worldRotation[1] * centre.x + worldRotation[0] * centre.y;
    return x >= viewRect[0] - radius && x <= viewRect[2] + radius && y >= viewRect[1] - radius
           && y <= viewRect[3] + radius;
}

bool Render::isVisible(float minX, float minY, float maxX, float maxY) const
{
    const float c = worldRotation[0];
    const float s = worldRotation[1];
    const float xs[4] = {minX, maxX, minX, maxX};
    const float ys[4] = {minY, minY, maxY, maxY};
    float lowX = 0.0f, highX = 0.0f, lowY = 0.0f, highY = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const float x = c * xs[i] - s * ys[i];
        const float y = s * xs[i] + c * ys[i];
        if (i == 0 || x < lowX) lowX = x;
        if (i == 0 || x > highX) highX = x;
        if (i == 0 || y < lowY) lowY = y;
        if (i == 0 || y > highY) highY = y;
    }
    return highX >= viewRect[0] && lowX <= viewRect[2] && highY >= viewRect[1] && lowY <= viewRect[3];
}

void Render::drawWorld(World& /*world*/, FBO* target, int dt)
{
    beginFrame(camera, dt);
    endFrame(target, {0.0f, 0.0f, 0.0f, 0.0f});
}

void Render::drawDragFeedback(World& /*world*/) {}

} // namespace verda
