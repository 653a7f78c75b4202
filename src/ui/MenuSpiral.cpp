/*
 * Builds a curling stem from 51 shrinking segments with a level node at each of the 50 joints, and
 * finds the node nearest a point. Growing fills both lists, which bounds and levelAt then read;
 * before the first grow a pick finds nothing. A node's index in the list equals its level.
 */
#include "ui/MenuSpiral.h"

#include "core/ApproxSqrt.h"

#include <algorithm>
#include <cmath>

namespace verda {

namespace {

// The menu's cheap normalisation, the same in every frame on every machine.
Vec2 normalised(Vec2 v)
{
    return v * (1.0f / approxSqrt(dot(v, v)));
}

} // namespace

void MenuSpiral::grow(float sway, int page)
{
    stemStrip.clear();
    nodeList.clear();
    const int firstOfPage = page * PageLevels;
    Vec2 pos{-0.35f, -1.0f};
    Vec2 dir = normalised({-0.7f, 1.0f});
    float len = 0.41f;
    Vec2 previousNormal;
    for (int i = 0; i <= LevelCount; ++i) {
        const Vec2 normal = perpendicular(dir);
        float newLength;
        if (i == 0) {
            stemStrip.push_back(pos);
            stemStrip.push_back(pos + normal * (len * 0.13f));
            newLength = len * 0.55f;
        } else {
            newLength = len * 0.968f;
        }
        const Vec2 next = pos + dir * len;
        stemStrip.push_back(next);
        stemStrip.push_back(next + normal * (newLength * 0.1f));

        float bend = sway * 0.005f;
        // The sway is damped by the distance to the page: four steps before its first level the
        // divisor is 2, so the sway halves. The page's own first step is left out, as it would
        // divide by zero.
        if (i < firstOfPage)
            bend /= std::sqrt(static_cast<float>(firstOfPage - i));
        // The constant part curls the stem the same way at each step; the sway shifts it by at
        // most 0.005.
        bend += 0.323f;
        dir = normalised(dir - normal * bend);

        if (i >= 1) {
            const int level = i - 1;
            // The stalk follows the mean of the normals on both sides of the joint, so it splits
            // the bend evenly. The first pass has no previous normal, which is why it makes no
            // node.
            const Vec2 u = normalised(previousNormal + normal);
            // Sizes shrink with the stem: a newLength of 0.1 gives a stalk of 0.075 and a radius
            // of 0.07125. Placing the centre at s + r makes the rim meet the stalk's end.
            const float s = newLength * 0.75f;
            const float r = s * 0.95f;
            nodeList.push_back({level, pos, pos + u * s, pos + u * (s + r), r,
                                firstOfPage <= level && level < firstOfPage + WindowLevels});
        }
        previousNormal = normal;
        pos = next;
        len = newLength;
    }
}

MenuSpiral::Box MenuSpiral::bounds() const
{
    // Starts inside out so that the first point sets both corners.
    Box box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    const auto take = [&box](Vec2 point, float reach) {
        box.low = {std::min(box.low.x, point.x - reach), std::min(box.low.y, point.y - reach)};
        box.high = {std::max(box.high.x, point.x + reach), std::max(box.high.y, point.y + reach)};
    };
    for (const Vec2 point : stemStrip)
        take(point, 0.0f);
    // A level's number is sized by its circle and centred in it; its glyphs' quads reach a
    // little past the circle's rim at most.
    constexpr float NumberReach = 1.5f;
    for (const SpiralNode& node : nodeList) {
        take(node.stalkBase, 0.0f);
        take(node.centre, node.radius * NumberReach);
    }
    return box;
}

MenuSpiral::Pick MenuSpiral::levelAt(Vec2 point, float zoom, int unlocked, float reach) const
{
    // Starting from the reach means a circle must be nearer than that to count; each hit then
    // narrows the search.
    Pick pick{-1, reach};
    const int last = std::min(unlocked, static_cast<int>(nodeList.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        const SpiralNode& node = nodeList[static_cast<std::size_t>(i)];
        if (!node.pickable)
            continue;
        const Vec2 d = point - onScreen(node.centre, zoom);
        // The point is in view units, so centre and radius are both zoomed: at 1.9 a radius of 0.1
        // reaches 0.19. Inside a circle the result is negative.
        const float distance = approxSqrt(dot(d, d)) - node.radius * zoom;
        if (distance < pick.distance)
            pick = {node.level, distance};
    }
    return pick;
}

} // namespace verda
