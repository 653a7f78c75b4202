/*
 * Decides when the corner's buttons show and which one a press takes, with the mouse's nearness
 * and a touch timer both feeding wanted(), which advance() follows with the fade.
 */
#include "play/CornerButtons.h"

#include <algorithm>

namespace verda {

bool CornerButtons::near(Vec2 point) const
{
    return length(point - speedCentre()) <= ShowReach || length(point - pauseCentre()) <= ShowReach;
}

CornerButton CornerButtons::under(Vec2 point) const
{
    if (length(point - speedCentre()) <= PressReach)
        return CornerButton::Speed;
    if (length(point - pauseCentre()) <= PressReach)
        return CornerButton::Pause;
    return CornerButton::None;
}

void CornerButtons::hover(Vec2 point)
{
    mouseNear = near(point);
}

CornerButton CornerButtons::press(Vec2 point, bool mouse)
{
    if (mouse) {
        mouseNear = near(point);
        return under(point);
    }
    if (!near(point))
        return CornerButton::None;
    // Read before the timer is set again: the first touch finds it at 0 and only shows the
    // buttons, and a later one while it runs can press them.
    const CornerButton onShownButton = touchLeft > 0 ? under(point) : CornerButton::None;
    touchLeft = TouchShowMilliseconds;
    return onShownButton;
}

void CornerButtons::hide()
{
    mouseNear = false;
    touchLeft = 0;
    shown = 0.0f;
}

void CornerButtons::advance(int dt)
{
    touchLeft = std::max(touchLeft - dt, 0);
    const float step = static_cast<float>(dt) / static_cast<float>(FadeMilliseconds);
    // A change of mind halfway reverses the fade from where it stands, without a jump.
    shown = wanted() ? std::min(shown + step, 1.0f) : std::max(shown - step, 0.0f);
}

} // namespace verda
