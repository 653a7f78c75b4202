#pragma once

#include "core/Color.h"
#include "core/Vec2.h"
#include "render/BoardOverlay.h"
#include "render/TextLayout.h"

#include <string>
#include <vector>

namespace verda {

class Render;
class ShaderProgram;

// Draws a BoardOverlay over a playing frame, after the composite, in the world's own manner:
// thin lines with a soft glow of their colour, small glowing words, and the tips in the
// tutorial's text. Nothing is allocated per frame once its buffers have grown; the tips are
// laid out the first time they show and kept.
class BoardOverlayDrawing {
public:
    void draw(Render& render, const BoardOverlay& overlay);

private:
    void drawRing(Render& render, const BoardOverlay& overlay, const BoardOverlay::Ring& ring);
    // A glowing stretch of a circle, clockwise from `from` to `to` (fractions of the turn, 0 at
    // the top), with the std program bound.
    void drawArc(const ShaderProgram& program, Vec2 centre, float radius, float from, float to, const Color& color,
                 bool glow);
    // The band itself: a strip halfWidth to each side of the circle, in the colour set.
    void drawBand(Vec2 centre, float radius, float halfWidth, float from, float to);
    void drawMarker(const ShaderProgram& program, const BoardOverlay::Marker& marker);
    void drawWord(Render& render, const BoardOverlay::Word& word);
    void drawTip(Render& render, const BoardOverlay::Tip& tip);

    // The line's half width, in view units: thin, and a pixel at the least.
    float halfWidth = 0.0f;
    std::vector<float> vertices;
    // The word's text, copied when the word changes.
    const char* wordSource = nullptr;
    std::string wordText;
    struct LaidOutTip {
        const char* text;
        float aspect;
        TextBlock block;
    };
    std::vector<LaidOutTip> tips;
};

} // namespace verda
