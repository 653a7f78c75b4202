/*
 * Projects the off-screen trees of nearly beaten rivals onto a frame just inside the view's edge,
 * and finds the marker nearest a point. The list is rebuilt by each place call, so markerAt
 * answers for the view last placed.
 */
#include "play/RivalMarkers.h"

#include "play/ViewPlacement.h"
#include "world/Planet.h"
#include "world/Race.h"
#include "world/Tree.h"

#include <algorithm>
#include <cmath>

namespace verda {

void RivalMarkers::place(const ViewPlacement& view)
{
    placed.clear();
    const float edgeX = view.aspect - Inset;
    const float edgeY = 1.0f - Inset;
    // Race 0 is the player's and gets no markers.
    for (std::size_t r = 1; r < races.size(); ++r) {
        const Race* race = races[r];
        if (race->trees.empty() || race->trees.size() > LastTrees)
            continue;
        for (const Tree* tree : race->trees) {
            Planet* planet = tree->planet;
            if (view.shows(planet->position, planet->radius))
                continue;
            // Where the line from the middle of the view to the tree leaves the inset edge.
            const Vec2 target = view.toView(planet->position);
            // The smaller factor is the edge met first. With edges at 1.53 and 0.93, a target at
            // (3.06, 0.5) has factors 0.5 and 1.86 and lands at (1.53, 0.25). The huge value for a
            // zero coordinate leaves the choice to the other axis.
            const float scale = std::min(std::fabs(target.x) > 0.0f ? edgeX / std::fabs(target.x) : 1e9f,
                                         std::fabs(target.y) > 0.0f ? edgeY / std::fabs(target.y) : 1e9f);
            Vec2 at = target * scale;
            if (at.x > view.aspect - CornerWidth && at.y > 1.0f - CornerHeight) {
                // Out of the speed control's corner, along the edge it meets.
                if (at.y >= edgeY - 0.001f)
                    at.x = view.aspect - CornerWidth;
                else
                    at.y = 1.0f - CornerHeight;
            }
            // Taken after the corner shift, so the marker points at the tree from where it really
            // sits.
            const Vec2 toward = target - at;
            const float distance = length(toward);
            const Vec2 direction = distance > 0.0f ? toward * (1.0f / distance) : Vec2{1.0f, 0.0f};
            placed.push_back({at, direction, race, planet});
        }
    }
}

Planet* RivalMarkers::markerAt(Vec2 viewPoint, float reach) const
{
    Planet* nearest = nullptr;
    // Squared distances are compared, which spares the root; a marker exactly at reach still
    // counts.
    float best = reach * reach;
    for (const Marker& marker : placed) {
        const float d2 = lengthSquared(marker.at - viewPoint);
        if (d2 <= best) {
            best = d2;
            nearest = marker.planet;
        }
    }
    return nearest;
}

} // namespace verda
