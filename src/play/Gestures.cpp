#include "play/Gestures.h"

#include "platform/Clock.h"
#include "play/Hints.h"
#include "play/World.h"
#include "services/ChapterHost.h"
#include "world/Planet.h"

#include <cmath>

namespace verda {

namespace {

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
        // A drag or pan of pointer 0 under way ends here, and whatever pans next starts from
        // the view as it is: pointer 0's press moves to where it is now, so that the view does
        // not jump back by the way it has already come.
        pressX[0] = nowX[0];
        pressY[0] = nowY[0];
        selectedPlanet = hoveredPlanet = nullptr;
        gestureCamera = world.camera();
        gestureMode = GesturePan;
        return true;
    }
    leftSource = false;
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
        // What the release does is what the feedback shows now.
        refresh();
        if (gestureMode == GestureDragging && hoveredPlanet == selectedPlanet) {
            // A tap, unless the drag went out and came back.
            if (!leftSource) {
                lastTapTime = clock();
                lastTapPlanet = selectedPlanet;
            } else {
                refuseDrop(selectedPlanet, LinkVerdict::SamePlanet);
            }
        } else if (gestureMode == GestureDragging && hoveredPlanet) {
            refuseDrop(hoveredPlanet, dropVerdict);
        } else if (gestureMode == GestureLinkTarget || gestureMode == GestureCut) {
            world.linkPlanets(world.player(), selectedPlanet, hoveredPlanet);
        }
        down[0] = down[1] = false;
        if (Hints* hints = world.hints())
            hints->onRelease();
    }
    selectedPlanet = hoveredPlanet = nullptr;
    gestureMode = GestureIdle;
    return true;
}

void Gestures::refresh()
{
    if (gestureMode == GestureDragging || gestureMode == GestureLinkTarget || gestureMode == GestureCut)
        dragOver(nowX[0], nowY[0]);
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
    refusal = Refusal{};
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
    if (hoveredPlanet != selectedPlanet)
        leftSource = true;
    if (!hoveredPlanet || hoveredPlanet == selectedPlanet) {
        dropVerdict = LinkVerdict::Starts;
        gestureMode = GestureDragging;
        return;
    }
    dropVerdict = judgeLink(world.player(), selectedPlanet, hoveredPlanet);
    if (dropVerdict == LinkVerdict::WithdrawsBack)
        gestureMode = GestureCut;
    else if (dropVerdict == LinkVerdict::Starts)
        gestureMode = GestureLinkTarget;
    else
        gestureMode = GestureDragging; // grey: the release would do nothing
}

void Gestures::refuseDrop(Planet* planet, LinkVerdict verdict)
{
    refusal.planet = planet;
    refusal.verdict = verdict;
    ++refusal.count;
}

} // namespace verda
