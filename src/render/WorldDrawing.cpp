// The world chapter's frame.
#include "render/Render.h"

#include "world/World.h"

namespace verda {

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
