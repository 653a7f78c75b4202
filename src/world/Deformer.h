#pragma once

#include "core/Vec2.h"

namespace verda {

// Moves a point into the region it permits; a planet keeps a tree's rootage inside itself.
struct Deformer {
    // Moves the point if it lies outside the region; true when it moved it.
    virtual bool deform(Vec2& point) const = 0;
    virtual ~Deformer() = default;
};

} // namespace verda
