/*
 * Moves the camera towards a level point over a fixed time, working out each position from the
 * start rather than from the last frame.
 */
#include "play/CameraGlide.h"

#include "play/ViewPlacement.h"
#include "play/World.h"

#include <algorithm>

namespace verda {

void CameraGlide::start(Vec2 fromCamera, Vec2 levelPoint)
{
    from = fromCamera;
    target = levelPoint;
    elapsed = 0;
    running = true;
}

void CameraGlide::update(int dt, World& world)
{
    if (!running)
        return;
    elapsed = std::min(elapsed + dt, Milliseconds);
    const float t = static_cast<float>(elapsed) / static_cast<float>(Milliseconds);
    // Cubic ease-out: halfway through the time, 0.875 of the way is done.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    const Vec2 to = ViewPlacement::of(world).cameraOn(target);
    world.setCamera(clampInto(from + (to - from) * eased, world.levelBounds()));
    running = elapsed < Milliseconds;
}

} // namespace verda
