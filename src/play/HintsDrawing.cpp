#include "play/HintsDrawing.h"

#include "play/Hints.h"
#include "render/Render.h"
#include "services/Chapter.h"

namespace verda {

void HintsDrawing::draw(Render& render, Hints& hints, const Mat4& projection, bool mouseWording, int dt)
{
    if (!render.ready())
        return;
    // The arrow runs between two planets, so it turns with the view like they do.
    const WorldView& view = render.view();
    render.programs().useProgram(Program::Std).setTransform(view.worldMatrix());
    const Hints::Arrow arrow = hints.advanceArrow(dt);
    if (arrow.shown)
        render.geometry().drawArrow(view.worldMatrix(), 0.1f / view.zoom(), arrow.tail, arrow.head, arrow.color);
    render.drawHintLabels(hints.labels, dt);

    const Hints::Text text = hints.text(mouseWording);
    if (text.entry < 0)
        return;
    // The texts are laid out as the menus are, in their 16:9 layout scaled to the screen.
    const float scale = Chapter::layoutScale(view.aspect());
    if (texts.empty()) {
        // Right-aligned in the lower part of the screen, at the width of the first frame drawn.
        const Color white = {1.0f, 1.0f, 1.0f, 1.0f};
        const Color yellow = {1.0f, 1.0f, 0.0f, 1.0f};
        for (const char* entry : Hints::Texts)
            texts.emplace_back(render.textFont(), white, yellow, -0.25f, -0.625f, view.aspect() / scale + 0.15f,
                               TextAlign::Right, entry, 0.15f);
    }
    const ShaderProgram& font = render.programs().useProgram(Program::Font);
    font.setTransform(projection * Mat4::scaling(scale, scale, scale));
    font.setSampler(ShaderProgram::Tex0, 0);
    texts[static_cast<std::size_t>(text.entry)].draw(text.fade);
}

} // namespace verda
