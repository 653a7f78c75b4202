#pragma once

#include "core/Color.h"
#include "core/Vec2.h"

#include <array>
#include <string>
#include <vector>

namespace verda {

// The player's gesture in progress, which the drag feedback shows.
enum GestureMode {
    GestureIdle = 0,
    GesturePan = 1,
    GesturePinch = 2,
    GestureDragging = 3,   // from a planet of the player, nothing under the pointer to act on
    GestureLinkTarget = 4, // a release would start a link to the hovered planet
    GestureCut = 5,        // a release would withdraw the hovered planet's link to the source
};

// What a drag of the player would do, in colour: a release would grow a link, or cut one.
// The drag feedback draws them, the tutorial's arrows too.
struct MoveColours {
    Color grow;
    Color cut;
};

// An expanding ring where the player acted; the drawing ages it and removes it after 1 s.
struct Ripple {
    float x;
    float y;
    float age;
};

// A praise word rising over the planets of a completed tutorial step; the drawing ages it and
// removes it once it has faded.
struct HintLabel {
    std::string text;
    Vec2 position;       // world point it rises from
    float width = 0.0f;  // width of the text at size 1, measured when first drawn
    float age = 0.0f;    // 0 .. 3, then it goes
};

// What the World chapter hands the renderer for a frame of the level: its view, the level's
// title and foreground star, and the ripples the drawing ages.
struct WorldScene {
    Vec2 camera;
    float zoom = 0.5f;
    float rotation = 0.0f;
    std::array<float, 4> forestar{};
    const std::string* title = nullptr;
    Color titleColor{};
    std::vector<Ripple>* ripples = nullptr;
};

} // namespace verda
