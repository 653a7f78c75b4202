#pragma once

#include "core/Vec2.h"

namespace verda {

class World;

// Where the level's points show in the World chapter's view, in view units: origin at the
// window's centre, y up, the height spanning -1 .. 1 and the width -aspect .. aspect. The
// renderer draws the world with the same camera, zoom and rotation.
struct ViewPlacement {
    Vec2 camera;
    float zoom = 0.5f;
    float cosine = 1.0f;
    float sine = 0.0f;
    float aspect = 16.0f / 9.0f;

    // The view the world shows now (before the window has a size: a 16:9 one).
    static ViewPlacement of(const World& world);

    // A level point turned by the view's rotation, into the frame the camera lies in.
    Vec2 turned(Vec2 levelPoint) const
    {
        return {cosine * levelPoint.x - sine * levelPoint.y, sine * levelPoint.x + cosine * levelPoint.y};
    }
    Vec2 toView(Vec2 levelPoint) const { return (turned(levelPoint) - camera) * zoom; }
    // Whether any of a circle of the level shows, touching the edge included.
    bool shows(Vec2 levelPoint, float radius) const;
    // The camera that puts a level point in the middle of the view.
    Vec2 cameraOn(Vec2 levelPoint) const { return turned(levelPoint); }
};

} // namespace verda
