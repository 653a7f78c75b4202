#pragma once

#include "core/Color.h"
#include "services/Control.h"

#include <array>

namespace verda {

// A level from 0 to 1 set by dragging a knob along a horizontal track: the track from its
// left end to the knob is lit, the rest dark, and the level is written beside it in percent.
// The chapter that owns it moves the knob while the pointer holds it (setFrom).
class Slider : public Control {
public:
    // The track runs from `left` to `right` at their height; the level starts at `value`.
    Slider(Vec2 left, Vec2 right, float value);

    // The distance from the track, less the knob's radius: the knob and the track are picked
    // alike.
    float distance(Vec2 point) const override;
    void draw() override;

    // The level under a view point: where the point lies along the track, 0 left of it and 1
    // right of it.
    float valueAt(Vec2 point) const;
    // Where the knob is drawn for the level.
    Vec2 knob() const { return left + (right - left) * value; }

    Vec2 left;
    Vec2 right;
    float value;
    static constexpr float KnobRadius = 0.05f;
};

} // namespace verda
