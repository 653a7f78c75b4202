/*
 * Turns camera, zoom and angle into the matrices that place the world and the rectangle that culls
 * it. World points are rotated first and the camera is subtracted afterwards, so the camera and
 * the rectangle both live in the rotated frame. Culling therefore rotates its input before
 * comparing.
 */
#include "render/WorldView.h"

#include <cmath>

namespace verda {

void WorldView::set(Vec2 cameraPoint, float zoom, float angle)
{
    worldZoom = zoom;
    cameraAt = cameraPoint;
    const Mat4 base = Mat4::chapterProjection(aspectRatio);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    rotation = {c, s, -s, c};
    const Mat4 turn = Mat4::rotationZ(angle);
    const Mat4 view = base * Mat4::scaling(zoom, zoom, zoom) * Mat4::translation(-cameraPoint.x, -cameraPoint.y);
    inverse = view.affineInverse();
    world = view * turn;
    screen = base * Mat4::translation(-zoom * cameraPoint.x, -zoom * cameraPoint.y) * turn;
    // Zoom must not be zero. With aspect 2, zoom 0.5 and the camera at the origin, this spans x -4
    // to 4 and y -2 to 2.
    visible = {cameraPoint.x - aspectRatio / zoom, cameraPoint.y - 1.0f / zoom, cameraPoint.x + aspectRatio / zoom,
               cameraPoint.y + 1.0f / zoom};
}

// Tests the upright bounds of the four rotated corners, so a turned box just outside a corner of
// the view may still count as visible.
bool WorldView::isVisible(float minX, float minY, float maxX, float maxY) const
{
    const float c = rotation[0];
    const float s = rotation[1];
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
    return highX >= visible[0] && lowX <= visible[2] && highY >= visible[1] && lowY <= visible[3];
}

} // namespace verda
