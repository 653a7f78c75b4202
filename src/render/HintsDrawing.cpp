// The tutorial's drawing: the hint arrow and the stage texts over a playing frame, and the
// praise words rising over the planets inside it.
#include "render/Render.h"

#include "world/play/Hints.h"

namespace verda {

void Render::drawHints(Hints& hints, const Mat4& projection, bool mouseWording, int dt)
{
    if (!initialized)
        return;
    // The arrow runs between two planets, so it turns with the view like they do.
    shaderLibrary.useProgram(Program::Std).setTransform(worldView.worldMatrix());
    const Hints::Arrow arrow = hints.advanceArrow(dt);
    if (arrow.shown)
        sharedGeometry.drawArrow(worldView.worldMatrix(), 0.1f / worldView.zoom(), arrow.tail, arrow.head,
                                 arrow.color);

    const Hints::Text text = hints.text(mouseWording);
    if (text.entry < 0)
        return;
    if (hintTexts.empty()) {
        // Right-aligned in the lower part of the screen, at the width of the first frame drawn.
        const Color white = {1.0f, 1.0f, 1.0f, 1.0f};
        const Color yellow = {1.0f, 1.0f, 0.0f, 1.0f};
        for (const char* entry : Hints::Texts)
            hintTexts.emplace_back(textFace, white, yellow, -0.25f, -0.625f, worldView.aspect() + 0.15f,
                                   TextAlign::Right, entry, 0.15f);
    }
    const ShaderProgram& font = shaderLibrary.useProgram(Program::Font);
    font.setTransform(projection);
    font.setSampler(ShaderProgram::Tex0, 0);
    hintTexts[static_cast<std::size_t>(text.entry)].draw(text.fade);
}

void Render::drawHintLabels(Hints& hints, int dt)
{
    std::vector<HintLabel>& labels = hints.labels;
    if (labels.empty())
        return;
    const ShaderProgram& font = shaderLibrary.useProgram(Program::Font);
    font.setTransform(Mat4::chapterProjection(worldView.aspect()));
    font.setSampler(ShaderProgram::Tex0, 0);
    std::size_t i = 0;
    while (i < labels.size()) {
        HintLabel& label = labels[i];
        label.age += static_cast<float>(dt) * 0.0025f;
        if (label.age > 3.0f) {
            label = labels.back();
            labels.pop_back();
            continue;
        }
        // It grows and brightens for 0.4 s, then keeps growing while it fades for 0.8 s.
        const float size = label.age * 0.1f;
        const float alpha = label.age <= 1.0f ? label.age : 1.0f - (label.age - 1.0f) * 0.5f;
        if (label.width <= 0.0f)
            label.width = titleFace.measure(label.text);
        font.setColor(1.0f, 0.25f, 0.0f, alpha);
        // Centred over the point of the screen where its world point is drawn.
        const Vec2 anchor = (worldView.turned(label.position) - worldView.camera()) * worldView.zoom();
        titleFace.drawTextAt(anchor.x - size * label.width * 0.5f, anchor.y - size * 0.3f, size, label.text);
        ++i;
    }
}

} // namespace verda
