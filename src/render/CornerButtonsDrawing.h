#pragma once

#include "core/Mat4.h"
#include "core/Vec2.h"

namespace verda {

class Render;

// What the playing view's corner buttons show: where they are (view units), their size, the
// speed, and how far they have faded in (0 .. 1).
struct CornerButtonsLook {
    Vec2 speedCentre;
    Vec2 pauseCentre;
    float radius = 0.0f;
    int factor = 1;
    float shown = 0.0f;
};

// The corner buttons straight onto the frame, under the chapter's projection: the
// fast-forward button's ring and double arrow and the pause button's ring and bars faded in
// by `shown`, and beside the first the speed ("x2", "x4"), which shows whenever it is not x1
// and at x1 only with the buttons.
void drawCornerButtons(Render& render, const Mat4& projection, const CornerButtonsLook& look);

} // namespace verda
