#pragma once

#include "core/Vec2.h"

namespace verda {

// The fast-forward button in the top-right corner of the playing view, in view units. It
// stays out of sight until the mouse comes near the corner, or a finger touches it, and then
// fades in; a press on it while it shows steps the speed on. The levels keep the corner free
// of planets at their start view.
class SpeedControl {
public:
    // The button's size and its distance from the view's top and right edges.
    static constexpr float Radius = 0.075f;
    static constexpr float Margin = 0.04f;
    // The mouse this near the button's centre shows it.
    static constexpr float ShowReach = 0.3f;
    // A press this near the centre takes the button (a little more than its radius, for
    // fingers).
    static constexpr float PressReach = Radius * 1.4f;
    // How long the button stays after a finger last touched the corner, and how long its
    // fade in or out takes.
    static constexpr int TouchShowMilliseconds = 3000;
    static constexpr int FadeMilliseconds = 150;

    // The view's aspect ratio (width / height), which puts the corner in its place.
    void setAspect(float aspect) { viewAspect = aspect; }
    Vec2 centre() const { return {viewAspect - Margin - Radius, 1.0f - Margin - Radius}; }

    // The mouse moved to a view point.
    void hover(Vec2 point);
    // Pointer 0 went down at a view point (mouse or finger): true when the press is the
    // button's, which the caller then steps the speed for; a finger near the hidden button
    // only shows it.
    bool press(Vec2 point, bool mouse);
    // The button goes out of sight at once (the level is left).
    void hide();
    // The fade and the touch's time run on by dt milliseconds of the frames' clock.
    void advance(int dt);

    // 0 out of sight .. 1 fully shown.
    float visibility() const { return shown; }
    // Whether a press on it counts now.
    bool wanted() const { return mouseNear || touchLeft > 0; }

private:
    float viewAspect = 16.0f / 9.0f;
    bool mouseNear = false;
    int touchLeft = 0;
    float shown = 0.0f;
};

} // namespace verda
