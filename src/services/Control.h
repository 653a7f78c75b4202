#pragma once

#include "core/Vec2.h"

namespace verda {

class Chapter;

// Something on a chapter that the pointer can focus and click. Positions are view units.
class Control {
public:
    virtual ~Control() = default;
    // How far a view point is from the control; the chapter focuses the nearest one within
    // its pick radius. A bare control is never picked.
    virtual float distance(Vec2 /*point*/) const { return 1000000.0f; }
    // Draws the control over its chapter's frame.
    virtual void draw() {}
    virtual void highlight() { highlighted = true; }
    virtual void unhighlight() { highlighted = false; }
    virtual void click() {}

    Chapter* owner = nullptr;
    bool highlighted = false;
};

} // namespace verda
