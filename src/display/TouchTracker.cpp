#include "display/TouchTracker.h"

#include <algorithm>

namespace verda {

std::vector<TouchPoint> TouchTracker::onEvent(Phase phase, unsigned id, int x, int y)
{
    auto finger = std::find_if(fingers.begin(), fingers.end(),
                               [id](const Finger& f) { return f.id == id; });
    unsigned flags = TouchPoint::Move;
    if (finger == fingers.end()) {
        if (phase == Phase::End)
            return {};
        // An update of a finger not seen going down is a finger that is new to us.
        fingers.push_back(Finger{id, x, y});
        finger = fingers.end() - 1;
        flags = TouchPoint::Down;
    } else {
        finger->x = x;
        finger->y = y;
        if (phase == Phase::End)
            flags = TouchPoint::Up;
    }

    std::vector<TouchPoint> message;
    message.reserve(fingers.size());
    for (const Finger& f : fingers)
        message.push_back(TouchPoint{f.x, f.y, &f == &*finger ? flags : TouchPoint::Move});
    if (phase == Phase::End)
        fingers.erase(finger);
    return message;
}

} // namespace verda
