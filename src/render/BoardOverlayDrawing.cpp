#include "render/BoardOverlayDrawing.h"

#include "core/Angles.h"
#include "render/BlendOver.h"
#include "render/GlowingText.h"
#include "render/Render.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace verda {

namespace {

// Sizes in view units (the window's height spans 2).
constexpr float LineHalfWidth = 0.0024f;
constexpr float LabelSize = 0.075f;
constexpr float WordSize = 0.08f;
constexpr float TipSize = 0.1f;
constexpr float MarkerSize = 0.045f;
constexpr float RingLabelGap = 0.02f;
// A full circle is drawn in this many pieces, an arc in its share of them.
constexpr int CircleSegments = 96;
// The glow round a line: wider bands of its colour, fainter the wider.
struct GlowBand {
    float widthFactor;
    float alpha;
};
constexpr GlowBand GlowBands[] = {{6.0f, 0.07f}, {3.0f, 0.2f}, {1.0f, 0.95f}};
constexpr Color WordColor = {1.0f, 0.68f, 0.3f, 1.0f};

Color faded(const Color& color, float alpha)
{
    return {color[0], color[1], color[2], color[3] * alpha};
}

void drawTriangles(const float* positions, int count)
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glDisableVertexAttribArray(0);
}

} // namespace

void BoardOverlayDrawing::draw(Render& render, const BoardOverlay& overlay)
{
    if (!render.ready())
        return;
    const float aspect = render.view().aspect();
    const Mat4 projection = Mat4::chapterProjection(aspect);
    halfWidth = std::max(LineHalfWidth, 1.0f / static_cast<float>(std::max(render.height(), 1)));
    blendOver();
    for (const BoardOverlay::Ring& ring : overlay.rings)
        drawRing(render, overlay, ring);
    const ShaderProgram& flat = render.programs().useProgram(Program::Std);
    flat.setTransform(projection);
    for (const BoardOverlay::Marker& marker : overlay.markers)
        drawMarker(flat, marker);
    if (overlay.word.text)
        drawWord(render, overlay.word);
    if (overlay.tip.text)
        drawTip(render, overlay.tip);
    glDisable(GL_BLEND);
}

void BoardOverlayDrawing::drawRing(Render& render, const BoardOverlay& overlay, const BoardOverlay::Ring& ring)
{
    const ShaderProgram& program = render.programs().useProgram(Program::Std);
    program.setTransform(Mat4::chapterProjection(render.view().aspect()));
    for (int i = 0; i < ring.arcCount; ++i) {
        const BoardOverlay::Arc& arc = overlay.arcs[static_cast<std::size_t>(ring.firstArc + i)];
        drawArc(program, ring.centre, ring.radius, arc.from, arc.to, faded(arc.color, ring.fade), arc.glows);
    }
    if (ring.labelCount == 0)
        return;

    // The numbers in a row under the ring, or over it when the planet's trees stand below.
    const Font& font = render.textFont();
    float width = 0.0f;
    const float gap = LabelSize * 0.6f;
    for (int i = 0; i < ring.labelCount; ++i)
        width += font.measure(overlay.labels[static_cast<std::size_t>(ring.firstLabel + i)].text) * LabelSize;
    width += gap * static_cast<float>(ring.labelCount - 1);
    const float baseline = ring.labelsAbove ? ring.centre.y + ring.radius + RingLabelGap + LabelSize * 0.15f
                                            : ring.centre.y - ring.radius - RingLabelGap - LabelSize * 0.6f;
    const ShaderProgram& text = render.programs().useProgram(Program::Font);
    text.setTransform(Mat4::chapterProjection(render.view().aspect()));
    text.setSampler(ShaderProgram::Tex0, 0);
    float x = ring.centre.x - width * 0.5f;
    for (int i = 0; i < ring.labelCount; ++i) {
        const BoardOverlay::Label& label = overlay.labels[static_cast<std::size_t>(ring.firstLabel + i)];
        drawGlowingText(font, text, {x, baseline}, LabelSize, label.text, faded(label.color, ring.fade),
                        LabelSize * 0.07f);
        x += font.measure(label.text) * LabelSize + gap;
    }
}

void BoardOverlayDrawing::drawArc(const ShaderProgram& program, Vec2 centre, float radius, float from, float to,
                                  const Color& color, bool glow)
{
    for (const GlowBand& band : GlowBands) {
        if (!glow && band.widthFactor > 1.0f)
            continue;
        program.setColor(faded(color, band.alpha));
        drawBand(centre, radius, halfWidth * band.widthFactor, from, to);
    }
}

void BoardOverlayDrawing::drawBand(Vec2 centre, float radius, float half, float from, float to)
{
    const int pieces = std::max(2, static_cast<int>(std::ceil(static_cast<float>(CircleSegments) * (to - from))));
    vertices.clear();
    for (int i = 0; i <= pieces; ++i) {
        const float f = from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces);
        const float angle = 0.5f * Pi - TwoPi * f; // clockwise from the top
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        vertices.insert(vertices.end(), {centre.x + c * (radius - half), centre.y + s * (radius - half),
                                         centre.x + c * (radius + half), centre.y + s * (radius + half)});
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, vertices.data());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertices.size() / 2));
    glDisableVertexAttribArray(0);
}

void BoardOverlayDrawing::drawMarker(const ShaderProgram& program, const BoardOverlay::Marker& marker)
{
    // A small arrowhead pointing at the tree, in a soft halo of itself.
    const Vec2 d = marker.direction;
    const Vec2 p = perpendicular(d);
    const struct {
        float scale;
        float alpha;
    } layers[] = {{2.0f, 0.12f}, {1.45f, 0.25f}, {1.0f, 0.95f}};
    for (const auto& layer : layers) {
        const float s = MarkerSize * layer.scale;
        const Vec2 tip = marker.at + d * s;
        const Vec2 left = marker.at - d * (s * 0.55f) + p * (s * 0.65f);
        const Vec2 right = marker.at - d * (s * 0.55f) - p * (s * 0.65f);
        const float triangle[6] = {tip.x, tip.y, left.x, left.y, right.x, right.y};
        program.setColor(faded(marker.color, layer.alpha));
        drawTriangles(triangle, 3);
    }
}

void BoardOverlayDrawing::drawWord(Render& render, const BoardOverlay::Word& word)
{
    if (word.outline) {
        const ShaderProgram& program = render.programs().useProgram(Program::Std);
        program.setTransform(Mat4::chapterProjection(render.view().aspect()));
        drawArc(program, word.centre, word.radius, 0.0f, 1.0f, faded(WordColor, 0.7f * word.alpha), true);
    }
    const Font& font = render.textFont();
    const ShaderProgram& text = render.programs().useProgram(Program::Font);
    text.setTransform(Mat4::chapterProjection(render.view().aspect()));
    text.setSampler(ShaderProgram::Tex0, 0);
    if (word.text != wordSource) {
        wordSource = word.text;
        wordText = word.text;
    }
    const float width = font.measure(wordText) * WordSize;
    drawGlowingText(font, text, {word.centre.x - width * 0.5f, word.centre.y + word.radius + 0.03f + word.rise},
                    WordSize, wordText, faded(WordColor, word.alpha), WordSize * 0.08f);
}

void BoardOverlayDrawing::drawTip(Render& render, const BoardOverlay::Tip& tip)
{
    const float aspect = render.view().aspect();
    auto laidOut = std::find_if(tips.begin(), tips.end(), [&](const LaidOutTip& entry) {
        return entry.text == tip.text && entry.aspect == aspect;
    });
    if (laidOut == tips.end()) {
        // Right-aligned a little in from the right edge, on one line across the lower part of
        // the screen where the screen is wide enough, as the tutorial's texts are.
        const float right = aspect - 0.1f;
        const float widest = 2.0f * aspect - 0.3f;
        tips.push_back({tip.text, aspect,
                        TextBlock(render.textFont(), {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f},
                                  (right - widest) * 0.5f, -0.8f, (right + widest) * 0.5f, TextAlign::Right,
                                  tip.text, TipSize)});
        laidOut = tips.end() - 1;
    }
    const ShaderProgram& font = render.programs().useProgram(Program::Font);
    font.setTransform(Mat4::chapterProjection(aspect));
    font.setSampler(ShaderProgram::Tex0, 0);
    laidOut->block.draw(tip.fade);
}

} // namespace verda
