#pragma once

#include "core/Color.h"
#include "core/Vec2.h"

#include <array>

namespace verda {

// An axis-aligned box in world units. An empty box has its minimum above its maximum, so
// the first point widened into it becomes the whole box.
struct Bounds {
    float minX = 1000000.0f;
    float minY = 1000000.0f;
    float maxX = -1000000.0f;
    float maxY = -1000000.0f;

    // The box holding just one point.
    static Bounds around(Vec2 point) { return {point.x, point.y, point.x, point.y}; }

    void widen(Vec2 point)
    {
        if (point.x < minX) minX = point.x;
        if (point.y < minY) minY = point.y;
        if (point.x > maxX) maxX = point.x;
        if (point.y > maxY) maxY = point.y;
    }
    void reset() { *this = Bounds{}; }
    // Whether the point lies in the box grown by margin on every side.
    bool contains(Vec2 point, float margin) const
    {
        return point.x >= minX - margin && point.x <= maxX + margin && point.y >= minY - margin &&
               point.y <= maxY + margin;
    }
    bool operator==(const Bounds& o) const
    {
        return minX == o.minX && minY == o.minY && maxX == o.maxX && maxY == o.maxY;
    }
};

// One vertex of a tree or link ribbon as the drawing uploads it: 20 bytes.
struct MeshVertex {
    Vec2 position;
    Vec2 norm;
    float level = 0.0f;
};
static_assert(sizeof(MeshVertex) == 20, "tree and link meshes use a 20-byte vertex");

} // namespace verda
