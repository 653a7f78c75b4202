#pragma once

#include "core/Vec2.h"
#include "render/WorldScene.h"
#include "world/LinkVerdict.h"

#include <cstdint>

namespace verda {

class Planet;
class World;

// The player's pointer gestures in a level: drags from a planet that start or withdraw links,
// taps and double taps, panning with the right button, a second finger or a press on empty
// space, and the two-finger pinch. Pointer 0 is the left button or first finger, pointer 1
// the right button or second finger; positions are window pixels. The moves themselves and
// the camera belong to the world it steers.
class Gestures {
public:
    using TimeSource = uint32_t (*)();
    // A press on the planet of a tap released less than this long ago is a double tap.
    static constexpr uint32_t DoubleTapMilliseconds = 250;

    // The last drop the rules refused: the planet it was let go over and why. `count` goes up
    // by one with every refused drop.
    struct Refusal {
        Planet* planet = nullptr;
        LinkVerdict verdict = LinkVerdict::Starts;
        int count = 0;
    };

    explicit Gestures(World& world);

    bool press(int pointer, int x, int y);
    bool move(int pointer, int x, int y);
    // Whichever pointer goes up ends the gesture; the release position is not used.
    bool release();
    // A drag reads again what lies under its pointer: the view may have turned or zoomed, and
    // the world moved on, under a pointer that has not moved.
    void refresh();
    // Forgets the gesture in progress (the chapter is left).
    void reset();
    // Forgets every planet of a level that is going, the last tap's included.
    void forgetLevel();

    int mode() const { return gestureMode; }
    Planet* selected() const { return selectedPlanet; }
    Planet* hovered() const { return hoveredPlanet; }
    // What a release now would do with the hovered planet, when it is not the selected one.
    LinkVerdict verdict() const { return dropVerdict; }
    const Refusal& lastRefusal() const { return refusal; }
    bool pointerDown(int pointer) const { return down[pointer]; }
    // The latest window position of a pointer, and where it was pressed.
    int currentX(int pointer) const { return nowX[pointer]; }
    int currentY(int pointer) const { return nowY[pointer]; }
    int pressedX(int pointer) const { return pressX[pointer]; }
    int pressedY(int pointer) const { return pressY[pointer]; }
    // Where the drag feedback points: the level point under pointer 0.
    Vec2 dragPoint() const;

    // Tests drive the double tap with a clock of their own.
    void setClock(TimeSource source) { clock = source; }

private:
    void pan(int pointer);
    void pinch();
    // Starts the pinch over from where both fingers are now.
    void beginPinch();
    // Dragging, LinkTarget or Cut by what lies under pointer 0.
    void dragOver(int x, int y);
    void refuseDrop(Planet* planet, LinkVerdict verdict);

    World& world;
    TimeSource clock;
    int gestureMode = GestureIdle;
    int pressX[2] = {0, 0};
    int pressY[2] = {0, 0};
    int nowX[2] = {0, 0};
    int nowY[2] = {0, 0};
    Vec2 gestureCamera;
    float gestureZoom = 0.5f;
    bool down[2] = {false, false};
    Planet* selectedPlanet = nullptr;
    Planet* hoveredPlanet = nullptr;
    LinkVerdict dropVerdict = LinkVerdict::Starts;
    // The drag's pointer has been off its planet: a release back on it is no tap.
    bool leftSource = false;
    Refusal refusal;
    Planet* lastTapPlanet = nullptr;
    uint32_t lastTapTime = 0;
};

} // namespace verda
