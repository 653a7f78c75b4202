#pragma once

#include "display/WindowEvent.h"

#include <vector>

namespace verda {

// Keeps the fingers on a touch screen in the order they came down and turns each touch event
// of the window system into one touch message listing all of them: the finger of the event
// carries Down, Move or Up, every other finger Move (it is still held).
class TouchTracker {
public:
    enum class Phase { Begin, Update, End };

    // The message for one event of finger id at window position (x, y); empty when the event
    // concerns no finger this tracker knows of (the end of a touch that began elsewhere).
    std::vector<TouchPoint> onEvent(Phase phase, unsigned id, int x, int y);

    std::size_t activeCount() const { return fingers.size(); }

private:
    struct Finger {
        unsigned id;
        int x;
        int y;
    };
    std::vector<Finger> fingers;
};

} // namespace verda
