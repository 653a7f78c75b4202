#pragma once

#include "core/Vec2.h"

namespace verda {

class World;

// A short glide of the view to a point of the level, easing out as it arrives. The point is
// followed as the view turns; a press of the player stops the glide where it is.
class CameraGlide {
public:
    static constexpr int Milliseconds = 450;

    void start(Vec2 fromCamera, Vec2 levelPoint);
    void stop() { running = false; }
    bool active() const { return running; }
    // Moves the world's camera on by a frame of dt milliseconds.
    void update(int dt, World& world);

private:
    Vec2 from;
    Vec2 target;
    int elapsed = 0;
    bool running = false;
};

} // namespace verda
