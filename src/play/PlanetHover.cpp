/*
 * Finds the planet under the pointer each frame and counts how long it has stayed the same one.
 * The ring shows once that time reaches the delay of the input in use, and another planet, or
 * none, starts the count again.
 */
#include "play/PlanetHover.h"

#include "play/World.h"

#include <cstdlib>

namespace verda {

void PlanetHover::update(int dt, const World& world)
{
    const Gestures& input = world.gestures();
    const int x = input.currentX(0);
    const int y = input.currentY(0);
    if (x != lastX || y != lastY)
        pointerKnown = true;
    lastX = x;
    lastY = y;

    Planet* under = nullptr;
    if (mouseInput) {
        if (pointerKnown && input.mode() == GestureIdle)
            under = world.pickPlanet(world.levelPoint(x, y));
        delay = MouseMilliseconds;
    } else {
        const bool still = std::abs(x - input.pressedX(0)) <= StillPixels && std::abs(y - input.pressedY(0)) <= StillPixels;
        const int mode = input.mode();
        // The pick uses the press point, so small drift of the finger cannot change the planet.
        if (input.pointerDown(0) && still && (mode == GestureDragging || mode == GesturePan))
            under = world.pickPlanet(world.levelPoint(input.pressedX(0), input.pressedY(0)));
        delay = TouchMilliseconds;
    }
    if (under != candidate) {
        candidate = under;
        held = 0;
        shown = false;
    }
    if (!candidate)
        return;
    // The frame that finds a planet counts too: at 16 ms a frame the mouse's ring shows on the
    // 19th, at 304 ms.
    held += dt;
    shown = held >= delay;
}

void PlanetHover::forget()
{
    candidate = nullptr;
    held = 0;
    shown = false;
}

} // namespace verda
