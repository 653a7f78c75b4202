#pragma once

#include "core/Vec2.h"

namespace verda {

// Which of the corner's buttons a press took.
enum class CornerButton { None, Speed, Pause };

// The two buttons in the top-right corner of the playing view, in view units: fast-forward in
// the corner and, left of it past the speed written beside it, pause (a finger's only way to
// the pause screen). They stay out of sight until the mouse comes near the corner, or a finger
// touches it, and then fade in together; a press on one while they show steps the speed on or
// pauses the level. The levels keep the corner free of planets at their start view.
class CornerButtons {
public:
    // A button's size, the distance of the speed button from the view's top and right edges,
    // and the gap between the speed written left of it and the pause button.
    static constexpr float Radius = 0.075f;
    static constexpr float Margin = 0.04f;
    static constexpr float Gap = 0.03f;
    // The mouse this near either button's centre shows them.
    static constexpr float ShowReach = 0.3f;
    // A press this near a centre takes that button (a little more than its radius, for
    // fingers).
    static constexpr float PressReach = Radius * 1.4f;
    // How long the buttons stay after a finger last touched the corner, and how long their
    // fade in or out takes.
    static constexpr int TouchShowMilliseconds = 3000;
    static constexpr int FadeMilliseconds = 150;

    // The view's aspect ratio (width / height), which puts the corner in its place.
    void setAspect(float aspect) { viewAspect = aspect; }
    Vec2 speedCentre() const { return {viewAspect - Margin - Radius, 1.0f - Margin - Radius}; }
    Vec2 pauseCentre() const { return speedCentre() - Vec2{3.8f * Radius + Gap, 0.0f}; }

    // The mouse moved to a view point.
    void hover(Vec2 point);
    // Pointer 0 went down at a view point (mouse or finger): the button the press is for,
    // which the caller then acts on; a finger near the hidden buttons only shows them.
    CornerButton press(Vec2 point, bool mouse);
    // The buttons go out of sight at once (the level is left).
    void hide();
    // The fade and the touch's time run on by dt milliseconds of the frames' clock.
    void advance(int dt);

    // 0 out of sight .. 1 fully shown.
    float visibility() const { return shown; }
    // Whether a press on them counts now.
    bool wanted() const { return mouseNear || touchLeft > 0; }

private:
    bool near(Vec2 point) const;
    CornerButton under(Vec2 point) const;

    float viewAspect = 16.0f / 9.0f;
    bool mouseNear = false;
    int touchLeft = 0;
    float shown = 0.0f;
};

} // namespace verda
