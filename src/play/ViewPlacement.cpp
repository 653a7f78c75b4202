/*
 * Copies the world's camera, zoom and rotation into view values, then tests level circles against
 * the visible rectangle they span.
 */
#include "play/ViewPlacement.h"

#include "play/World.h"

#include <cmath>

namespace verda {

ViewPlacement ViewPlacement::of(const World& world)
{
    ViewPlacement view;
    view.camera = world.camera();
    view.zoom = world.zoom();
    view.cosine = std::cos(world.rotation());
    view.sine = std::sin(world.rotation());
    if (world.viewportHeight() > 0)
        view.aspect = static_cast<float>(world.viewportWidth()) / static_cast<float>(world.viewportHeight());
    return view;
}

bool ViewPlacement::shows(Vec2 levelPoint, float radius) const
{
    const Vec2 p = toView(levelPoint);
    // At zoom 0.5 a radius of 0.4 reaches 0.2 view units past an edge.
    const float r = radius * zoom;
    return std::fabs(p.x) <= aspect + r && std::fabs(p.y) <= 1.0f + r;
}

} // namespace verda
