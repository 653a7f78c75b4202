/*
 * Decides when the button shows and whether a press is its own. Mouse nearness or the time left
 * from a touch makes it wanted, and advance moves its visibility toward that state.
 */
#include "play/SpeedControl.h"

#include <algorithm>

namespace verda {

void SpeedControl::hover(Vec2 point)
{
    mouseNear = length(point - centre()) <= ShowReach;
}

bool SpeedControl::press(Vec2 point, bool mouse)
{
    const float distance = length(point - centre());
    if (mouse) {
        mouseNear = distance <= ShowReach;
        return distance <= PressReach;
    }
    if (distance > ShowReach)
        return false;
    // Read before the touch time is renewed below; otherwise the touch that first brings up the
    // button would also press it.
    const bool onShownButton = touchLeft > 0 && distance <= PressReach;
    touchLeft = TouchShowMilliseconds;
    return onShownButton;
}

void SpeedControl::hide()
{
    mouseNear = false;
    touchLeft = 0;
    shown = 0.0f;
}

void SpeedControl::advance(int dt)
{
    touchLeft = std::max(touchLeft - dt, 0);
    const float step = static_cast<float>(dt) / static_cast<float>(FadeMilliseconds);
    // A 15 ms frame moves the fade by 0.1, and a turn halfway goes on from the value reached.
    shown = wanted() ? std::min(shown + step, 1.0f) : std::max(shown - step, 0.0f);
}

} // namespace verda
