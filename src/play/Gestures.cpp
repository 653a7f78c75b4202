#include "play/Gestures.h"

#include "platform/Clock.h"
#include "play/Hints.h"
#include "play/World.h"
#include "services/ChapterHost.h"
#include "world/Link.h"
#include "world/Planet.h"
#include "world/Tree.h"

#include <cmath>

namespace verda {

namespace {

// Whether a tree has a link on its way to, or connected with, a planet.
bool linksTo(const Tree* tree, const Planet* planet)
{
    if (!tree)
        return false;
    for (const Link* link : tree->outgoing)
        if (link->target == planet)
            return true;
    return false;
}

float pixelDistance(int ax, int ay, int bx, int by)
{
    const float dx = static_cast<float>(ax - bx);
    const float dy = static_cast<float>(ay - by);
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

Gestures::Gestures(World& owner) : world(owner), clock(millisecondsSinceStart) {}

bool Gestures::press(int pointer, int x, int y)
{
    if (pointer < 0 || pointer > 1)
        return false;
    pressX[pointer] = nowX[pointer] = x;
    pressY[pointer] = nowY[pointer] = y;
    down[pointer] = true;
    if (pointer == 1) {
        gestureCamera = world.camera();
        gestureMode = GesturePan;
        return true;
    }
    selectedPlanet = world.pickPlanet(world.levelPoint(x, y));
    if (selectedPlanet && selectedPlanet == lastTapPlanet && clock() - lastTapTime < DoubleTapMilliseconds) {
        world.onDoubleTap(selectedPlanet);
        gestureMode = GestureIdle;
        selectedPlanet = nullptr;
    } else if (selectedPlanet && world.player() && selectedPlanet->anchorOf(world.player())) {
        gestureMode = GestureDragging;
    } else {
        gestureCamera = world.camera();
        gestureMode = GesturePan;
        selectedPlanet = nullptr;
    }
    // A press always disarms the double tap; only the release of a tap arms it again.
    lastTapPlanet = nullptr;
    return true;
}

bool Gestures::move(int pointer, int x, int y)
{
    if (pointer < 0 || pointer > 1)
        return false;
    nowX[pointer] = x;
    nowY[pointer] = y;
    if (mouseInput || pointer == 0) {
        switch (gestureMode) {
        case GesturePan:
            pan(pointer);
            break;
        case GesturePinch:
            pinch();
            break;
        case GestureDragging:
        case GestureLinkTarget:
        case GestureCut:
            if (pointer == 0)
                dragOver(x, y);
            break;
        default:
            break;
        }
    } else if (gestureMode != GesturePinch) {
        // A second finger pans from its press and turns into a pinch at its first move; from
        // then on its moves only record where it is, and pointer 0's moves zoom and pan.
        down[1] = true;
        beginPinch();
    }
    return true;
}

bool Gestures::release()
{
    if (world.state() == WorldPlaying) {
        if (gestureMode == GestureDragging) {
            if (world.pickPlanet(world.levelPoint(nowX[0], nowY[0])) == selectedPlanet) {
                lastTapTime = clock();
                lastTapPlanet = selectedPlanet;
            }
        } else if (gestureMode == GestureLinkTarget || gestureMode == GestureCut) {
            if (Planet* target = world.pickPlanet(world.levelPoint(nowX[0], nowY[0])))
                world.linkPlanets(world.player(), selectedPlanet, target);
        }
        down[0] = down[1] = false;
        if (Hints* hints = world.hints())
            hints->onRelease();
    }
    selectedPlanet = hoveredPlanet = nullptr;
    gestureMode = GestureIdle;
    return true;
}

void Gestures::reset()
{
    selectedPlanet = hoveredPlanet = nullptr;
    gestureMode = GestureIdle;
    down[0] = down[1] = false;
}

void Gestures::forgetLevel()
{
    reset();
    lastTapPlanet = nullptr;
}

Vec2 Gestures::dragPoint() const
{
    return world.levelPoint(nowX[0], nowY[0]);
}

void Gestures::pan(int pointer)
{
    Camera& camera = world.view();
    camera.panFrom(gestureCamera, world.screenToWorld(pressX[pointer], pressY[pointer]),
                   world.screenToWorld(nowX[pointer], nowY[pointer]), world.levelBounds());
}

void Gestures::pinch()
{
    const float pressed = pixelDistance(pressX[0], pressY[0], pressX[1], pressY[1]);
    if (pressed <= 0.0f) {
        // Both fingers began on one pixel: no distance to compare with. The pinch starts over
        // from where the fingers are now, so the zoom keeps its value until they part.
        beginPinch();
        return;
    }
    const float current = pixelDistance(nowX[0], nowY[0], nowX[1], nowY[1]);
    Camera& camera = world.view();
    camera.setZoomClamped(gestureZoom * current / pressed);
    camera.panFrom(gestureCamera, world.screenToWorld((pressX[0] + pressX[1]) / 2, (pressY[0] + pressY[1]) / 2),
                   world.screenToWorld((nowX[0] + nowX[1]) / 2, (nowY[0] + nowY[1]) / 2), world.levelBounds());
}

void Gestures::beginPinch()
{
    for (int i = 0; i < 2; ++i) {
        pressX[i] = nowX[i];
        pressY[i] = nowY[i];
    }
    gestureMode = GesturePinch;
    gestureCamera = world.camera();
    gestureZoom = world.zoom();
}

void Gestures::dragOver(int x, int y)
{
    hoveredPlanet = world.pickPlanet(world.levelPoint(x, y));
    if (!hoveredPlanet || hoveredPlanet == selectedPlanet) {
        gestureMode = GestureDragging;
        return;
    }
    const Race* player = world.player();
    const Tree* source = selectedPlanet->treeOf(player);
    if (linksTo(hoveredPlanet->treeOf(player), selectedPlanet))
        gestureMode = GestureCut;
    else if (!source)
        return; // only a link arrives at the source: nothing to start from it
    else if (linksTo(source, hoveredPlanet))
        gestureMode = GestureDragging;
    else
        gestureMode = GestureLinkTarget;
}

} // namespace verda
