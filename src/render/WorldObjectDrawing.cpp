#include "render/WorldObjectDrawing.h"

#include "core/ApproxSqrt.h"
#include "render/Render.h"
#include "world/PlanetObject.h"
#include "world/Worm.h"

#include <algorithm>
#include <cmath>

namespace verda {

namespace {
bool markVisible(const Render& render, PlanetObject& object, float reach = 1.0f)
{
    object.visible = render.view().isCircleVisible(object.position, object.radius * reach);
    return object.visible;
}

// The object's disc with its phase as `index`, when visible, on the given fan.
void drawPhasedDisc(Render& render, PlanetObject& object, void (SharedGeometry::*disc)(float, const Mat4&, Vec2) const)
{
    if (!markVisible(render, object))
        return;
    if (const ShaderProgram* program = render.programs().currentProgram())
        program->setIndex(object.phase);
    (render.geometry().*disc)(object.radius, render.view().worldMatrix(), object.position);
}
} // namespace

void drawPlanet(Render& render, PlanetObject& planet)
{
    drawPhasedDisc(render, planet, &SharedGeometry::drawObjectDisc);
}

void drawWormhole(Render& render, PlanetObject& wormhole)
{
    drawPhasedDisc(render, wormhole, &SharedGeometry::drawDisc);
}

void drawBlackHole(Render& render, BlackHole& hole)
{
    // Its swirl reaches past the hole: it is culled by the disc it is drawn on, so it does
    // not vanish while its light still shows at the edge of the screen.
    if (!markVisible(render, hole, BlackHoleReach))
        return;
    if (const ShaderProgram* program = render.programs().currentProgram())
        program->setIndex(hole.phase);
    render.geometry().drawObjectDisc(hole.radius, render.view().worldMatrix(), hole.position);
}

void drawStar(Render& render, Star& star)
{
    if (!markVisible(render, star))
        return;
    if (const ShaderProgram* program = render.programs().currentProgram())
        program->setColor(star.color);
    render.geometry().drawObjectDisc(star.radius, render.view().worldMatrix(), star.position);
}

void drawWorm(Render& render, const Worm& worm)
{
    const Bounds& box = worm.bounds;
    const int count = static_cast<int>(worm.segments.size());
    if (count < 2 || !render.view().isVisible(box.minX, box.minY, box.maxX, box.maxY))
        return;
    const ShaderProgram& program = render.programs()[Program::Worm];
    program.setParams(0.35f, -1.2f, 0.8f, 0.8f); // the head
    float size = 1.0f / 7.0f;
    const float shrink = std::pow(0.5f, 1.0f / static_cast<float>(count - 1));
    for (int i = 0; i < count; ++i) {
        const WormSegment& segment = worm.segments[static_cast<std::size_t>(i)];
        const Vec2 p = segment.position;
        if (render.view().isCircleVisible(p, size)) {
            // Each segment faces away from the one behind it; the tail shares its neighbour's way.
            const int j = std::min(i, count - 2);
            const Vec2 along = worm.segments[static_cast<std::size_t>(j)].position
                               - worm.segments[static_cast<std::size_t>(j + 1)].position;
            const Vec2 direction = along * (1.0f / approxSqrt(lengthSquared(along)));
            if (i == count - 1)
                program.setParams(0.15f, 0.9f, 0.75f, 0.35f);
            else if (i > 0)
                program.setParams(0.15f, 0.9f, 0.75f, 0.7f);
            const float glow = std::max(0.0f, 1.0f - std::fabs(worm.pulse - static_cast<float>(i)) / 100.0f);
            const float k = 1.0f + 0.75f * std::pow(glow, 10.0f);
            program.setColor(segment.color[0] * k, segment.color[1] * k, segment.color[2] * k,
                             segment.color[3] * k);
            render.geometry().drawRotatedQuad(render.view().worldMatrix(), direction, p, size);
        }
        size *= shrink;
    }
}

} // namespace verda
