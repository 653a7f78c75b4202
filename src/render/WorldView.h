#pragma once

#include "core/Mat4.h"
#include "core/Vec2.h"

#include <array>

namespace verda {

// The view the world is drawn in: the drawing's aspect, the camera, zoom and rotation, the
// matrices derived from them, and what of the world lies in view.
class WorldView {
public:
    // The drawing's width over its height: every projection divides x by it.
    void setAspect(float widthOverHeight) { aspectRatio = widthOverHeight; }
    float aspect() const { return aspectRatio; }

    // Derives the matrices, the rotation and the visible rectangle from the camera (the world
    // point at the screen's centre), the zoom and the rotation angle; the first step of a world
    // frame.
    void set(Vec2 cameraPoint, float worldZoom, float rotation);
    // Moves the camera alone: what a chapter's frame starts from (the noise and the stars drift
    // against it).
    void setCamera(Vec2 cameraPoint) { cameraAt = cameraPoint; }

    Vec2 camera() const { return cameraAt; }
    float zoom() const { return worldZoom; }
    // The transform world positions are drawn with.
    const Mat4& worldMatrix() const { return world; }
    // The inverse of the view before its rotation: takes screen points back to the world.
    const Mat4& worldInverse() const { return inverse; }
    // The view without the zoom's scale, for what is placed at zoom times a world point.
    const Mat4& screenMatrix() const { return screen; }
    // cos, sin, -sin, cos of the rotation angle.
    const std::array<float, 4>& worldRotation() const { return rotation; }
    // Visible world rectangle, after rotation: min x, min y, max x, max y (empty until the
    // first world frame).
    const std::array<float, 4>& viewRect() const { return visible; }

    // A world point turned by the view's rotation, in the frame of viewRect.
    Vec2 turned(Vec2 point) const
    {
        return {rotation[0] * point.x - rotation[1] * point.y, rotation[1] * point.x + rotation[0] * point.y};
    }
    // Whether a circle overlaps the view, bounds inclusive; what marks objects visible.
    bool isCircleVisible(Vec2 centre, float radius) const
    {
        const Vec2 p = turned(centre);
        return p.x >= visible[0] - radius && p.x <= visible[2] + radius && p.y >= visible[1] - radius
               && p.y <= visible[3] + radius;
    }
    // Whether a world-space box overlaps the view, after rotation.
    bool isVisible(float minX, float minY, float maxX, float maxY) const;

private:
    float aspectRatio = 1.0f;
    float worldZoom = 0.25f;
    Vec2 cameraAt;
    std::array<float, 4> visible = {1000000.0f, 1000000.0f, -1000000.0f, -1000000.0f};
    Mat4 world = Mat4::identity();
    Mat4 inverse = Mat4::identity();
    Mat4 screen = Mat4::identity();
    std::array<float, 4> rotation = {1.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace verda
