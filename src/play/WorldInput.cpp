// The world chapter's side of the player's input: pointer events go to the gestures, which
// ask the world where things are and make the moves.
#include "play/World.h"

#include "services/ChapterHost.h"
#include "world/LinkVerdict.h"
#include "world/Planet.h"
#include "world/Tree.h"

#include <algorithm>
#include <cmath>

namespace verda {

bool World::pointerDown(int pointer, int x, int y)
{
    if (pointer == 0 && pressCornerButton(x, y))
        return true;
    if (board.press(pointer, x, y))
        return true;
    return input.press(pointer, x, y);
}

bool World::pointerMove(int pointer, int x, int y)
{
    if (pointer == 0 && mouseInput)
        corner.hover(toView(x, y));
    return input.move(pointer, x, y);
}

bool World::pointerUp(int pointer, int /*x*/, int /*y*/)
{
    if (pointer < 0 || pointer > 1)
        return false;
    if (pointer == 0 && cornerButtonPressed) {
        cornerButtonPressed = false;
        return true;
    }
    return input.release();
}

Vec2 World::screenToWorld(int x, int y) const
{
    return cameraView.screenToWorld(x, y, viewportWidth(), viewportHeight());
}

// The view turns the level by the rotation angle the last frame was drawn with: the world
// advances it only in its update, and events arrive between frames.
Vec2 World::levelPoint(int x, int y) const
{
    return unrotated(screenToWorld(x, y), rotationAngle);
}

Planet* World::pickPlanet(Vec2 point) const
{
    // The pick radius is in view units; at zoom 0.5 it reaches 0.2 world units past a rim.
    const float reach = (game() ? game()->pickRadius() : 0.1f) / cameraView.zoom;
    Planet* best = nullptr;
    float bestGap = 1000000.0f;
    for (Planet* planet : planets) {
        const float d2 = lengthSquared(point - planet->position);
        const float outer = planet->radius + reach;
        if (outer * outer < d2)
            continue;
        const float gap = std::max(std::sqrt(d2) - planet->radius, 0.0f);
        if (gap == 0.0f)
            return planet; // on or inside the planet: the first in the list wins
        if (gap < bestGap) {
            best = planet;
            bestGap = gap;
        }
    }
    return best;
}

bool World::linkPlanets(Race* race, Planet* from, Planet* to)
{
    const LinkVerdict verdict = judgeLink(race, from, to);
    if (verdict == LinkVerdict::NoTree)
        return false;
    bool started = false;
    if (verdict == LinkVerdict::WithdrawsBack)
        to->treeOf(race)->withdrawLinkTo(from);
    else if (verdict == LinkVerdict::Starts)
        started = from->treeOf(race)->startLink(to);
    addRipple(to->position);
    return started;
}

void World::onDoubleTap(Planet* planet)
{
    if (Tree* tree = planet->treeOf(player()))
        if (!tree->withdrawAllOutgoing())
            tree->withdrawAllIncoming();
    addRipple(planet->position);
}

} // namespace verda
