#pragma once

#include "core/Vec2.h"

#include <vector>

namespace verda {

class Planet;
class Race;
struct ViewPlacement;

// Markers at the screen's edge that point at the last trees of a rival race: once a race
// other than the player's is down to LastTrees trees or fewer, each of them off screen gets
// one, in the race's colour, on the line from the middle of the view toward it. The top right
// corner, where the speed control sits, is kept clear.
class RivalMarkers {
public:
    static constexpr std::size_t LastTrees = 3;
    // How far in from the screen's edge a marker sits, in view units.
    static constexpr float Inset = 0.07f;
    // The corner kept clear: this wide and this tall, in view units, at the top right.
    static constexpr float CornerWidth = 0.45f;
    static constexpr float CornerHeight = 0.3f;

    struct Marker {
        Vec2 at;        // view units
        Vec2 direction; // unit, toward the tree
        const Race* race;
        Planet* planet;
    };

    // Places the markers for the view as it is now.
    void place(const ViewPlacement& view);
    const std::vector<Marker>& markers() const { return placed; }
    // The planet of the marker nearest a view point within reach of it, or null.
    Planet* markerAt(Vec2 viewPoint, float reach) const;
    void clear() { placed.clear(); }

private:
    std::vector<Marker> placed;
};

} // namespace verda
