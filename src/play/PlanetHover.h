#pragma once

namespace verda {

class Planet;
class World;

// Which planet shows its ring: the one the mouse has rested on for 0.3 s with no button down,
// or the one a finger has held still on for 0.5 s. The ring goes when the pointer leaves the
// planet, a drag or pan begins, or the finger lifts.
class PlanetHover {
public:
    static constexpr int MouseMilliseconds = 300;
    static constexpr int TouchMilliseconds = 500;
    // A finger that has moved no farther than this from its press is held still.
    static constexpr int StillPixels = 12;

    // Follows the pointer by a frame of dt milliseconds.
    void update(int dt, const World& world);
    // The planet whose ring shows, or null.
    Planet* planet() const { return shown ? candidate : nullptr; }
    // Milliseconds the ring has shown.
    int shownFor() const { return shown ? held - delay : 0; }
    void forget();

private:
    Planet* candidate = nullptr;
    int held = 0;
    int delay = 0;
    bool shown = false;
    // Until the mouse has moved from where the gestures begin, its position is not known.
    int lastX = 0;
    int lastY = 0;
    bool pointerKnown = false;
};

} // namespace verda
