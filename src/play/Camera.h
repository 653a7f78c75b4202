#pragma once

#include "core/Vec2.h"
#include "world/Geometry.h"

namespace verda {

// What the player sees of a level: the world point at the centre of the view and the scale.
// The view shows 1 / zoom world units above and below the centre; the view's rotation is
// applied on top (unrotated() undoes it).
struct Camera {
    // The zoom's limits on a screen of 4:3 or wider; on a narrower one they are scaled down
    // with it (screenFit).
    static constexpr float MinZoom = 0.1f;
    static constexpr float MaxZoom = 2.0f;
    // The narrowest screen a level is seen on as designed.
    static constexpr float LevelAspect = 4.0f / 3.0f;

    Vec2 centre;
    float zoom = 0.5f;
    // How much a narrower screen than LevelAspect scales the view down, so that it sees as much
    // of a level's width (1 on a screen at least that wide).
    float screenFit = 1.0f;
    static float fitFor(float aspect) { return aspect < LevelAspect ? aspect / LevelAspect : 1.0f; }

    // The world point, in the frame of the turned view, under a window pixel of a viewport
    // width x height pixels.
    Vec2 screenToWorld(int x, int y, int width, int height) const;
    // Scales the zoom by a factor, kept within its limits; the centre stays where it is.
    void zoomBy(float factor);
    // Sets the zoom, kept within its limits.
    void setZoomClamped(float value);
    // A screen of another shape: the zoom changes with its fit, so that as much of the level's
    // width stays in view.
    void fitScreen(float fit);
    // The view follows a dragging pointer: the centre the gesture began with, moved by how far
    // the world point under the pointer's press lies from the one under it now, kept inside
    // the level's box.
    void panFrom(Vec2 startCentre, Vec2 pressPoint, Vec2 currentPoint, const Bounds& bounds);
};

// The point kept inside the box, coordinate by coordinate.
Vec2 clampInto(Vec2 point, const Bounds& bounds);
// A point of the turned view taken back to the level: the rotation by angle undone.
Vec2 unrotated(Vec2 viewPoint, float angle);

} // namespace verda
