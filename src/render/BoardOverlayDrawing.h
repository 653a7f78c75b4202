#pragma once

#include "core/Color.h"
#include "core/Vec2.h"
#include "render/BoardOverlay.h"
#include "render/TextLayout.h"

#include <string>
#include <vector>

namespace verda {

class Font;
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
    // Every arc of every ring, one batch per colour and glow band.
    void drawArcs(const ShaderProgram& program, const BoardOverlay& overlay);
    // Appends to `vertices` a strip halfWidth to each side of a stretch of a circle, clockwise
    // from `from` to `to` (fractions of the turn, 0 at the top).
    void addBand(Vec2 centre, float radius, float halfWidth, float from, float to);
    void drawMarkers(const ShaderProgram& program, const BoardOverlay& overlay);
    void drawLabels(const Font& font, const ShaderProgram& program, const BoardOverlay& overlay);
    void drawWord(const Font& font, const ShaderProgram& program, const BoardOverlay::Word& word);
    void drawTip(Render& render, const BoardOverlay::Tip& tip);

    // Pixels in a view unit; the line's half width, in view units: thin, and half a pixel at
    // the least.
    float pixelsPerUnit = 1.0f;
    float halfWidth = 0.0f;
    // Scratch of every frame, keeping its room: the vertices of a batch, the colours of the
    // batches, where each label starts.
    std::vector<float> vertices;
    std::vector<Color> colours;
    std::vector<Vec2> labelStarts;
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
