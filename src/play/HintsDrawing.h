#pragma once

#include "core/Mat4.h"
#include "render/TextLayout.h"

#include <vector>

namespace verda {

class Hints;
class Render;

// The tutorial over a playing frame, straight onto the frame after the drag feedback: the hint
// arrow of the link stages, the praise words and the stage's text in the lower part of the
// screen.
class HintsDrawing {
public:
    // projection: the world chapter's own; mouseWording: the texts for the mouse, not touch.
    void draw(Render& render, Hints& hints, const Mat4& projection, bool mouseWording, int dt);

private:
    // The tutorial's ten texts (Hints::Texts), laid out the first time they are drawn and kept.
    std::vector<TextBlock> texts;
};

} // namespace verda
