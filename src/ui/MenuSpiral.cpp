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

// The stem and the nodes for a sway on a page (MenuSpiral::grow).
void growSpiral(float sway, int page, std::vector<Vec2>& stemStrip, std::vector<SpiralNode>& nodeList)
{
    stemStrip.clear();
    nodeList.clear();
    const int firstOfPage = page * MenuSpiral::PageLevels;
    Vec2 pos{-0.35f, -1.0f};
    Vec2 dir = normalised({-0.7f, 1.0f});
    float len = 0.41f;
    Vec2 previousNormal;
    for (int i = 0; i <= MenuSpiral::LevelCount; ++i) {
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
        if (i < firstOfPage)
            bend /= std::sqrt(static_cast<float>(firstOfPage - i));
        bend += 0.323f;
        dir = normalised(dir - normal * bend);

        if (i >= 1) {
            const int level = i - 1;
            const Vec2 u = normalised(previousNormal + normal);
            const float s = newLength * 0.75f;
            const float r = s * 0.95f;
            nodeList.push_back({level, pos, pos + u * s, pos + u * (s + r), r,
                                firstOfPage <= level && level < firstOfPage + MenuSpiral::WindowLevels});
        }
        previousNormal = normal;
        pos = next;
        len = newLength;
    }
}

// How far above the bottom of the screen (y = -1) the lowest chosen circle's rim stays: the
// first page keeps its place, its lowest circle a little higher than this.
constexpr float BottomMargin = 0.005f;
// The sways at which the lowest circle of a page is looked for, from -1 to 1.
constexpr int SwaySamples = 17;

} // namespace

MenuSpiral::MenuSpiral()
{
    std::vector<Vec2> stem;
    std::vector<SpiralNode> nodes;
    for (int page = 0; page < pageCount(); ++page) {
        const float zoom = pageZoom(page);
        float lowest = 0.0f;
        for (int sample = 0; sample < SwaySamples; ++sample) {
            growSpiral(-1.0f + 2.0f * static_cast<float>(sample) / static_cast<float>(SwaySamples - 1), page, stem,
                       nodes);
            for (const SpiralNode& node : nodes)
                if (node.pickable)
                    lowest = std::min(lowest, Centre.y + (node.centre.y - Centre.y - node.radius) * zoom);
        }
        pageLifts.push_back(std::max(0.0f, -1.0f + BottomMargin - lowest));
    }
}

float MenuSpiral::pageZoom(int page)
{
    return std::pow(1.9f, static_cast<float>(page));
}

float MenuSpiral::lift(float zoom) const
{
    if (zoom <= 1.0f)
        return pageLifts.front();
    for (std::size_t page = 1; page < pageLifts.size(); ++page) {
        const float from = pageZoom(static_cast<int>(page) - 1);
        const float to = pageZoom(static_cast<int>(page));
        if (zoom <= to)
            return pageLifts[page - 1] + (pageLifts[page] - pageLifts[page - 1]) * (zoom - from) / (to - from);
    }
    return pageLifts.back();
}

void MenuSpiral::grow(float sway, int page)
{
    growSpiral(sway, page, stemStrip, nodeList);
}

float MenuSpiral::numberSize(float radius, float smallest)
{
    return std::max(radius * 1.3f, smallest);
}

MenuSpiral::Box MenuSpiral::bounds(float smallestNumber) const
{
    Box box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    const auto take = [&box](Vec2 point, float reach) {
        box.low = {std::min(box.low.x, point.x - reach), std::min(box.low.y, point.y - reach)};
        box.high = {std::max(box.high.x, point.x + reach), std::max(box.high.y, point.y + reach)};
    };
    for (const Vec2 point : stemStrip)
        take(point, 0.0f);
    // A level's number is centred in its circle; its glyphs' quads reach a little farther from
    // the centre than its size at most.
    constexpr float NumberReach = 1.5f / 1.3f;
    for (const SpiralNode& node : nodeList) {
        take(node.stalkBase, 0.0f);
        take(node.centre, std::max(node.radius, numberSize(node.radius, smallestNumber) * NumberReach));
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
