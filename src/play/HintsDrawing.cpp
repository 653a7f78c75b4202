#include "play/HintsDrawing.h"

#include "play/Hints.h"
#include "render/Render.h"

namespace verda {

void HintsDrawing::draw(Render& render, Hints& hints, const Mat4& projection, bool mouseWording, int dt)
{
    if (!render.ready())
        return;
    // The arrow runs between two planets, so it turns with the view like they do.
    render.useProgram(&render.stdProgram);
    render.stdProgram.setTransform(render.worldMatrix);
    const Hints::Arrow arrow = hints.advanceArrow(dt);
    if (arrow.shown)
        render.drawArrow(0.1f / render.zoom, arrow.tail, arrow.head, arrow.color);

    const Hints::Text text = hints.text(mouseWording);
    if (text.entry < 0)
        return;
    if (texts.empty()) {
        // Right-aligned in the lower part of the screen, at the width of the first frame drawn.
        const Color white = {1.0f, 1.0f, 1.0f, 1.0f};
        const Color yellow = {1.0f, 1.0f, 0.0f, 1.0f};
        for (const char* entry : Hints::Texts)
            texts.emplace_back(render.textFont, white, yellow, -0.25f, -0.625f, render.aspect + 0.15f,
                               TextAlign::Right, entry, 0.15f);
    }
    render.useProgram(&render.fontProgram);
    render.fontProgram.setTransform(projection);
    render.fontProgram.setSampler(ShaderProgram::Tex0, 0);
    texts[static_cast<std::size_t>(text.entry)].draw(text.fade);
}

} // namespace verda
