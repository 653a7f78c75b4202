#pragma once

#include "core/Vec2.h"
#include "services/Settings.h"

#include <vector>

namespace verda {

// One level on the spiral: a stalk from the stem and a numbered circle at its end, in
// spiral space (view units before the menu's zoom about the spiral centre).
struct SpiralNode {
    int level;
    Vec2 stalkBase;
    Vec2 stalkEnd;
    Vec2 centre;
    float radius;
    bool pickable; // within the shown page's window of 25 levels
};

// The level chooser's curling stem with the 50 levels on stalks, the later levels on the
// inner, smaller turns. Grown afresh every frame as the stem sways.
class MenuSpiral {
public:
    static constexpr int LevelCount = Settings::LevelCount;
    static constexpr int PageLevels = 20;
    // How many levels from a page's first one can be chosen while it is shown.
    static constexpr int WindowLevels = 25;
    // The point the spiral curls around and the menu zooms about.
    static constexpr Vec2 Centre{0.0382f, -0.288f};

    // The spiral's lift on each page (see lift) is worked out as it is made.
    MenuSpiral();

    // The level nearest a point and by how much its circle is within reach.
    struct Pick {
        int level;
        float distance;
    };

    // Rebuilds the stem and the nodes for a sway in -1 .. 1 on the given page; the steps
    // before the page's first level sway the less the farther they are from it.
    void grow(float sway, int page);

    // Of the nodes of levels 0 .. unlocked that can be chosen, the one whose circle, drawn
    // at the given zoom, a view point is nearest to within the reach; level -1 for none.
    Pick levelAt(Vec2 point, float zoom, int unlocked, float reach) const;

    // How far up the spiral is drawn at a zoom. Zoomed in for a later page, the lowest circles
    // that can be chosen there would reach below the bottom of the screen: the spiral is raised
    // just enough to keep them whole on it (on the first page not at all), and between two
    // pages' zooms by as much more as the zoom has come.
    float lift(float zoom) const;
    // Where a point of the spiral is drawn at a zoom: zoomed about the centre, then lifted.
    Vec2 onScreen(Vec2 spiralPoint, float zoom) const
    {
        return Centre + (spiralPoint - Centre) * zoom + Vec2{0.0f, lift(zoom)};
    }
    static int pageCount() { return (LevelCount + PageLevels - 1) / PageLevels; }
    // The zoom of a page: each is 1.9 times further in than the one before.
    static float pageZoom(int page);

    // The size of a level's number in its circle of that radius: a little larger than the
    // circle, but never smaller than `smallest` (spiral units), so that the numbers of the inner
    // turns stay readable.
    static float numberSize(float radius, float smallest);

    // The corners (lower left, upper right) of a box around everything the spiral draws: the
    // stem, the stalks, the circles and the numbers on them, the smallest number of that size.
    struct Box {
        Vec2 low;
        Vec2 high;
    };
    Box bounds(float smallestNumber) const;

    // The stem as one triangle strip of 104 points.
    const std::vector<Vec2>& stem() const { return stemStrip; }
    const std::vector<SpiralNode>& nodes() const { return nodeList; }

private:
    std::vector<Vec2> stemStrip;
    std::vector<float> pageLifts;
    std::vector<SpiralNode> nodeList;
};

} // namespace verda
