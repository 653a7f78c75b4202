/*
 * Draws rings, strokes, texts and textured discs under the caller's matrix. Each function selects
 * its own program and sets what it needs on it, so they can be called in any order, but none sets
 * the blending, which is the caller's to choose. Centred text is first measured at size one and
 * scaled, then started half its width to the left.
 */
#include "render/ControlDrawing.h"

#include "render/Font.h"
#include "render/FontDrawer2D.h"
#include "render/Render.h"

#include <GLES2/gl2.h>

namespace verda {

namespace {

// Binds the font program for text under the matrix, the atlas on texture unit 0.
void beginText(Render& renderer, const Mat4& matrix, const Color& colour)
{
    const ShaderProgram& font = renderer.programs().useProgram(Program::Font);
    font.setTransform(matrix);
    font.setSampler(ShaderProgram::Tex0, 0);
    font.setColor(colour);
    // Unit 0 has to be the active one, so that a texture bound while the text is drawn lands where
    // the sampler reads.
    glActiveTexture(GL_TEXTURE0);
}

} // namespace

void drawButtonRing(Render& renderer, const Mat4& matrix, Vec2 centre, float radius, const Color& colour)
{
    renderer.programs().useProgram(Program::Circle).setColor(colour);
    renderer.geometry().drawCircle(radius, matrix, centre);
}

void drawLoudspeaker(Render& renderer, const Mat4& matrix, Vec2 centre, float radius, bool muted,
                     const Color& colour)
{
    // Offsets from the centre in units of the radius: the box, the cone, the stroke.
    static const Vec2 segments[8][2] = {
        {{0.0f, 0.35f}, {-0.35f, 0.35f}},  {{0.0f, -0.35f}, {-0.35f, -0.35f}},
        {{0.0f, 0.35f}, {0.0f, -0.35f}},   {{-0.35f, 0.35f}, {-0.35f, -0.35f}},
        {{0.35f, 0.7f}, {0.35f, -0.7f}},   {{0.0f, 0.35f}, {0.35f, 0.7f}},
        {{0.0f, -0.35f}, {0.35f, -0.7f}},  {{-0.707f, -0.707f}, {0.707f, 0.707f}},
    };
    const ShaderProgram& flat = renderer.programs().useProgram(Program::Std);
    flat.setTransform(matrix);
    flat.setColor(colour);
    // The stroke across is the last entry of the table, so an unmuted loudspeaker simply stops one
    // segment short. Its ends, at 0.707 on both axes, lie on the button's rim.
    const int count = muted ? 8 : 7;
    for (int i = 0; i < count; ++i)
        renderer.geometry().drawLine(matrix, centre + segments[i][0] * radius, centre + segments[i][1] * radius);
}

void drawTrack(Render& renderer, const Mat4& matrix, Vec2 from, Vec2 to, const Color& colour)
{
    const ShaderProgram& flat = renderer.programs().useProgram(Program::Std);
    flat.setTransform(matrix);
    flat.setColor(colour);
    renderer.geometry().drawLine(matrix, from, to);
}

void drawText(Render& renderer, const Mat4& matrix, const Font& font, const std::string& text,
              Vec2 baselineLeft, float size, const Color& colour)
{
    beginText(renderer, matrix, colour);
    font.drawTextAt(baselineLeft.x, baselineLeft.y, size, text);
}

void drawCentredLines(Render& renderer, const Mat4& matrix, const Font& font,
                      const std::vector<std::string>& lines, Vec2 firstBaselineCentre, float size,
                      const Color& colour)
{
    beginText(renderer, matrix, colour);
    float y = firstBaselineCentre.y;
    for (const std::string& line : lines) {
        font.drawTextAt(firstBaselineCentre.x - size * font.measure(line) * 0.5f, y, size, line);
        // An empty line still moves the baseline down, so it leaves a blank row.
        y -= size;
    }
}

void drawCentredText(Render& renderer, const Mat4& matrix, const Font& font, const std::string& text,
                     Vec2 baselineCentre, float size, const Color& colour)
{
    beginText(renderer, matrix, colour);
    font.drawTextAt(baselineCentre.x - size * font.measure(text) * 0.5f, baselineCentre.y, size, text);
}

void drawCentredLabels(Render& renderer, const Mat4& matrix, const Font& font,
                       const std::vector<CentredLabel>& labels)
{
    FontDrawer2D& drawer = FontDrawer2D::instance();
    unsigned int page = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const CentredLabel& label = labels[i];
        // Only neighbours of one colour share a draw: red, red, blue, red makes three runs, not
        // two, since merging the reds would change which label lies on top.
        if (i == 0 || label.colour != labels[i - 1].colour) {
            // The glyphs queued so far must be drawn before beginText sets the next colour, or
            // they would come out in it. A page of 0 means nothing is waiting.
            if (page != 0)
                drawer.flush();
            page = 0;
            beginText(renderer, matrix, label.colour);
        }
        // The pen and size belong to the shared drawer and are set anew for each label before its
        // text is queued.
        drawer.penX = label.baselineCentre.x - label.size * font.measure(label.text) * 0.5f;
        drawer.penY = label.baselineCentre.y;
        drawer.size = label.size;
        page = font.queueText(label.text, page);
    }
    // The last run has no following colour change to flush it. With no labels the page is still 0
    // and nothing is drawn.
    if (page != 0)
        drawer.flush();
}

void drawBubbles(Render& renderer, const Mat4& matrix, const std::vector<std::pair<Vec2, float>>& bubbles)
{
    const ShaderProgram& booble = renderer.programs().useProgram(Program::Booble);
    booble.setTransform(matrix);
    booble.setSampler(ShaderProgram::Tex0, 0);
    glActiveTexture(GL_TEXTURE0);
    // One texture serves all the discs, so it is bound once, after unit 0 is made active.
    glBindTexture(GL_TEXTURE_2D, renderer.glowTexture().id);
    for (const auto& [centre, radius] : bubbles)
        renderer.geometry().drawDisc(radius, matrix, centre);
}

} // namespace verda
