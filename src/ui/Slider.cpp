/*
 * Turns a view point into a level by projecting it onto the track, and draws the track, knob and
 * percentage from the stored level. Neither picking nor drawing changes that level.
 */
#include "ui/Slider.h"

#include "render/ControlDrawing.h"
#include "render/Render.h"
#include "services/Chapter.h"
#include "ui/ControlColours.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace verda {

using controlColours::DarkRed;

namespace {

constexpr Color Orange{1.0f, 0.5f, 0.0f, 1.0f};
constexpr Color Bright{1.0f, 0.75f, 0.25f, 1.0f};
// The percentage: its size, and how far right of the track's end it starts.
constexpr float PercentSize = 0.08f;
constexpr float PercentGap = 0.08f;

} // namespace

Slider::Slider(Vec2 trackLeft, Vec2 trackRight, float startValue)
    : left(trackLeft), right(trackRight), value(std::clamp(startValue, 0.0f, 1.0f))
{
}

float Slider::valueAt(Vec2 point) const
{
    const Vec2 track = right - left;
    // Projection as a fraction of the track: from (0, 0) to (2, 0), the point (0.5, 1) gives 1 / 4
    // = 0.25. The two ends must differ, or this divides by zero.
    const float along = dot(point - left, track) / dot(track, track);
    return std::clamp(along, 0.0f, 1.0f);
}

float Slider::distance(Vec2 point) const
{
    const Vec2 nearest = left + (right - left) * valueAt(point);
    // Negative within a knob's radius of the track, zero on that edge.
    return length(point - nearest) - KnobRadius;
}

void Slider::draw()
{
    Render& renderer = Render::instance();
    const Mat4& matrix = owner->projection();
    const Color& lit = highlighted ? Bright : Orange;
    drawTrack(renderer, matrix, left, knob(), lit);
    drawTrack(renderer, matrix, knob(), right, DarkRed);
    drawButtonRing(renderer, matrix, knob(), KnobRadius, lit);
    // Rounds to the nearest whole percent, so 0.996 reads 100 %.
    const std::string percent = std::to_string(static_cast<int>(std::lround(value * 100.0f))) + " %";
    drawText(renderer, matrix, renderer.titleFont(), percent, {right.x + PercentGap, right.y - PercentSize * 0.3f},
             PercentSize, lit);
}

} // namespace verda
