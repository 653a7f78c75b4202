#pragma once

#include "core/Mat4.h"
#include "core/Vec2.h"

namespace verda {

class Render;

// The playing view's fast-forward button straight onto the frame, under the chapter's
// projection: its ring and double arrow faded in by `shown` (0 .. 1), and beside it the speed
// ("x2", "x4"), which shows whenever it is not x1 and at x1 only with the button.
void drawSpeedControl(Render& render, const Mat4& projection, Vec2 centre, float radius, int factor, float shown);

} // namespace verda
