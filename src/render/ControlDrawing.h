#pragma once

#include "core/Color.h"
#include "core/Mat4.h"
#include "core/Vec2.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace verda {

class Font;
class Render;

// The drawing of the menus' controls and texts, into the frame's scene. Positions are view
// units under the given matrix (a chapter's projection, or the spiral's transform).

// A button's rim: a circle outline one pixel wide.
void drawButtonRing(Render& renderer, const Mat4& matrix, Vec2 centre, float radius, const Color& colour);
// The sound button's loudspeaker within a button of that radius, its cone opening to the
// right, struck through when muted.
void drawLoudspeaker(Render& renderer, const Mat4& matrix, Vec2 centre, float radius, bool muted,
                     const Color& colour);
// A straight stretch of a slider's track, a line one pixel wide.
void drawTrack(Render& renderer, const Mat4& matrix, Vec2 from, Vec2 to, const Color& colour);
// Text with the left end of its baseline at the position, glyph cells size units tall.
void drawText(Render& renderer, const Mat4& matrix, const Font& font, const std::string& text,
              Vec2 baselineLeft, float size, const Color& colour);
// Lines each centred on x, the first baseline at the given point, one size apart downwards.
void drawCentredLines(Render& renderer, const Mat4& matrix, const Font& font,
                      const std::vector<std::string>& lines, Vec2 firstBaselineCentre, float size,
                      const Color& colour);
// One line centred on the point of its baseline.
void drawCentredText(Render& renderer, const Mat4& matrix, const Font& font, const std::string& text,
                     Vec2 baselineCentre, float size, const Color& colour);
// A line of text centred on the point of its baseline, one of several drawn together.
struct CentredLabel {
    std::string text;
    Vec2 baselineCentre;
    float size;
    Color colour;
};
// The labels in their order, each run of one colour in a single draw: the same picture as
// drawing them one by one (overlapping labels still blend in order), in far fewer draws.
void drawCentredLabels(Render& renderer, const Mat4& matrix, const Font& font,
                       const std::vector<CentredLabel>& labels);
// Glowing glass bubbles, filled discs, behind blocks of text.
void drawBubbles(Render& renderer, const Mat4& matrix, const std::vector<std::pair<Vec2, float>>& bubbles);

} // namespace verda
