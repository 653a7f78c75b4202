#include "render/BoardOverlayDrawing.h"

#include "core/Angles.h"
#include "render/BlendOver.h"
#include "render/FontDrawer2D.h"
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
constexpr float MarkerSize = 0.055f;
constexpr float RingLabelGap = 0.02f;
// A circle is drawn in as few pieces as keep its chords within half a pixel of it (pi times the
// root of its radius in pixels), an arc in its share of them: every triangle costs software
// rendering more than the pixels it covers.
constexpr int FewestPieces = 12;
constexpr int MostPieces = 96;
// The glow round a line: wider bands of its colour, fainter the wider, the line itself last.
struct GlowBand {
    float widthFactor;
    float alpha;
};
constexpr GlowBand GlowBands[] = {{3.5f, 0.18f}, {1.0f, 0.95f}};
// A marker's arrowhead in a soft halo of itself: larger, fainter copies under it.
struct MarkerLayer {
    float scale;
    float alpha;
};
constexpr MarkerLayer MarkerLayers[] = {{2.0f, 0.12f}, {1.45f, 0.25f}, {1.0f, 0.95f}};
constexpr Color WordColor = {1.0f, 0.68f, 0.3f, 1.0f};

Color faded(const Color& color, float alpha)
{
    return {color[0], color[1], color[2], color[3] * alpha};
}

void drawPositions(GLenum mode, const std::vector<float>& positions)
{
    if (positions.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(positions.size() / 2));
    glDisableVertexAttribArray(0);
}

void addColour(std::vector<Color>& colours, const Color& colour)
{
    if (std::find(colours.begin(), colours.end(), colour) == colours.end())
        colours.push_back(colour);
}

} // namespace

// Every draw here costs software rendering far more than the few pixels it covers, so the
// rings, their labels and the markers are each drawn in one batch per colour.
void BoardOverlayDrawing::draw(Render& render, const BoardOverlay& overlay)
{
    if (!render.ready())
        return;
    const Mat4 projection = Mat4::chapterProjection(render.view().aspect());
    pixelsPerUnit = 0.5f * static_cast<float>(std::max(render.height(), 1));
    halfWidth = std::max(LineHalfWidth, 1.0f / pixelsPerUnit * 0.5f);
    blendOver();
    const ShaderProgram& flat = render.programs().useProgram(Program::Std);
    flat.setTransform(projection);
    drawArcs(flat, overlay);
    drawMarkers(flat, overlay);
    if (overlay.word.text && overlay.word.outline) {
        const BoardOverlay::Word& word = overlay.word;
        for (const GlowBand& band : GlowBands) {
            vertices.clear();
            addBand(word.centre, word.radius, halfWidth * band.widthFactor, 0.0f, 1.0f);
            flat.setColor(faded(WordColor, 0.7f * word.alpha * band.alpha));
            drawPositions(GL_TRIANGLE_STRIP, vertices);
        }
    }

    const ShaderProgram& text = render.programs().useProgram(Program::Font);
    text.setTransform(projection);
    text.setSampler(ShaderProgram::Tex0, 0);
    drawLabels(render.textFont(), text, overlay);
    if (overlay.word.text)
        drawWord(render.textFont(), text, overlay.word);
    if (overlay.tip.text)
        drawTip(render, overlay.tip);
    glDisable(GL_BLEND);
}

void BoardOverlayDrawing::drawArcs(const ShaderProgram& program, const BoardOverlay& overlay)
{
    colours.clear();
    for (const BoardOverlay::Ring& ring : overlay.rings)
        for (int i = 0; i < ring.arcCount; ++i)
            addColour(colours, faded(overlay.arcs[static_cast<std::size_t>(ring.firstArc + i)].color, ring.fade));
    for (const GlowBand& band : GlowBands) {
        for (const Color& colour : colours) {
            vertices.clear();
            for (const BoardOverlay::Ring& ring : overlay.rings) {
                for (int i = 0; i < ring.arcCount; ++i) {
                    const BoardOverlay::Arc& arc = overlay.arcs[static_cast<std::size_t>(ring.firstArc + i)];
                    // The free room is a dim line; a race's share glows in its colour.
                    if (faded(arc.color, ring.fade) == colour && (arc.glows || band.widthFactor <= 1.0f))
                        addBand(ring.centre, ring.radius, halfWidth * band.widthFactor, arc.from, arc.to);
                }
            }
            program.setColor(faded(colour, band.alpha));
            drawPositions(GL_TRIANGLE_STRIP, vertices);
        }
    }
}

void BoardOverlayDrawing::addBand(Vec2 centre, float radius, float half, float from, float to)
{
    const float circlePieces = std::clamp(Pi * std::sqrt(radius * pixelsPerUnit), static_cast<float>(FewestPieces),
                                          static_cast<float>(MostPieces));
    const int pieces = std::max(2, static_cast<int>(std::ceil(circlePieces * (to - from))));
    // Bands after the first join it through two repeated corners: triangles with no area.
    const bool joined = !vertices.empty();
    for (int i = 0; i <= pieces; ++i) {
        const float f = from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces);
        const float angle = 0.5f * Pi - TwoPi * f; // clockwise from the top
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const Vec2 inner = {centre.x + c * (radius - half), centre.y + s * (radius - half)};
        const Vec2 outer = {centre.x + c * (radius + half), centre.y + s * (radius + half)};
        if (i == 0 && joined) {
            vertices.insert(vertices.end(), {vertices[vertices.size() - 2], vertices[vertices.size() - 1]});
            vertices.insert(vertices.end(), {inner.x, inner.y});
        }
        vertices.insert(vertices.end(), {inner.x, inner.y, outer.x, outer.y});
    }
}

void BoardOverlayDrawing::drawMarkers(const ShaderProgram& program, const BoardOverlay& overlay)
{
    colours.clear();
    for (const BoardOverlay::Marker& marker : overlay.markers)
        addColour(colours, marker.color);
    for (const MarkerLayer& layer : MarkerLayers) {
        for (const Color& colour : colours) {
            vertices.clear();
            for (const BoardOverlay::Marker& marker : overlay.markers) {
                if (marker.color != colour)
                    continue;
                // An arrowhead pointing at the tree.
                const Vec2 d = marker.direction;
                const Vec2 p = perpendicular(d);
                const float s = MarkerSize * layer.scale;
                const Vec2 tip = marker.at + d * s;
                const Vec2 left = marker.at - d * (s * 0.55f) + p * (s * 0.65f);
                const Vec2 right = marker.at - d * (s * 0.55f) - p * (s * 0.65f);
                vertices.insert(vertices.end(), {tip.x, tip.y, left.x, left.y, right.x, right.y});
            }
            program.setColor(faded(colour, layer.alpha));
            drawPositions(GL_TRIANGLES, vertices);
        }
    }
}

void BoardOverlayDrawing::drawLabels(const Font& font, const ShaderProgram& program, const BoardOverlay& overlay)
{
    // Where each label goes: in a row under its ring, or over it when the planet's trees stand
    // below it.
    labelStarts.clear();
    const float gap = LabelSize * 0.6f;
    for (const BoardOverlay::Ring& ring : overlay.rings) {
        float width = gap * static_cast<float>(std::max(ring.labelCount - 1, 0));
        for (int i = 0; i < ring.labelCount; ++i)
            width += font.measure(overlay.labels[static_cast<std::size_t>(ring.firstLabel + i)].text) * LabelSize;
        const float baseline = ring.labelsAbove ? ring.centre.y + ring.radius + RingLabelGap + LabelSize * 0.15f
                                                : ring.centre.y - ring.radius - RingLabelGap - LabelSize * 0.6f;
        float x = ring.centre.x - width * 0.5f;
        for (int i = 0; i < ring.labelCount; ++i) {
            labelStarts.push_back({x, baseline});
            x += font.measure(overlay.labels[static_cast<std::size_t>(ring.firstLabel + i)].text) * LabelSize + gap;
        }
    }
    colours.clear();
    for (const BoardOverlay::Ring& ring : overlay.rings)
        for (int i = 0; i < ring.labelCount; ++i)
            addColour(colours, faded(overlay.labels[static_cast<std::size_t>(ring.firstLabel + i)].color, ring.fade));
    FontDrawer2D& drawer = FontDrawer2D::instance();
    drawer.size = LabelSize;
    for (const Color& colour : colours) {
        program.setColor(colour);
        unsigned int page = 0;
        std::size_t start = 0;
        for (const BoardOverlay::Ring& ring : overlay.rings) {
            for (int i = 0; i < ring.labelCount; ++i, ++start) {
                const BoardOverlay::Label& label = overlay.labels[static_cast<std::size_t>(ring.firstLabel + i)];
                if (faded(label.color, ring.fade) != colour)
                    continue;
                drawer.penX = labelStarts[start].x;
                drawer.penY = labelStarts[start].y;
                page = font.queueText(label.text, page);
            }
        }
        if (page != 0)
            drawer.flush();
    }
}

void BoardOverlayDrawing::drawWord(const Font& font, const ShaderProgram& program, const BoardOverlay::Word& word)
{
    if (word.text != wordSource) {
        wordSource = word.text;
        wordText = word.text;
    }
    const float width = font.measure(wordText) * WordSize;
    const float baseline = word.below ? word.centre.y - word.radius - 0.03f - WordSize * 0.6f - word.rise
                                      : word.centre.y + word.radius + 0.03f + word.rise;
    drawGlowingText(font, program, {word.centre.x - width * 0.5f, baseline}, WordSize, wordText,
                    faded(WordColor, word.alpha), WordSize * 0.08f);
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
    laidOut->block.draw(tip.fade);
}

} // namespace verda
