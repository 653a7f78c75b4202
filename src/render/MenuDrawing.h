#pragma once

#include "core/Color.h"
#include "core/Mat4.h"
#include "core/Vec2.h"

#include <array>
#include <vector>

namespace verda {

class Render;

// The main menu's level chooser, drawn into the frame's scene under the spiral's transform.

// The stem: one triangle strip of 2-float points.
void drawSpiralStem(Render& renderer, const Mat4& matrix, const std::vector<Vec2>& strip, const Color& colour);
// A level's node: its stalk from the stem and the circle outline at the stalk's end.
struct LevelNodeShape {
    Vec2 stalkBase;
    Vec2 stalkEnd;
    Vec2 centre;
    float radius;
};
// Nodes of one colour, their stalks and outlines a pixel wide, in a single draw: the menu
// draws with additive blending, so the nodes' order leaves the picture as it is, and fifty
// draws of a few pixels each cost software rendering far more than one.
void drawLevelNodes(Render& renderer, const Mat4& matrix, const std::vector<LevelNodeShape>& nodes,
                    const Color& colour);
// Erases the scene towards the screen's edges and under the title and buttons, so the
// spiral fades out softly; leaves additive blending on. `drawn` is the part of the screen
// (clip coordinates: left, bottom, right, top) where anything was drawn before it.
void drawMenuMask(Render& renderer, const std::array<float, 4>& drawn);

} // namespace verda
