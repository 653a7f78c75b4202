#include "ui/ChoiceButton.h"

#include "render/ControlDrawing.h"
#include "render/Render.h"
#include "services/Chapter.h"
#include "ui/ControlColours.h"

namespace verda {

using controlColours::DarkRed;
using controlColours::Lit;

namespace {

constexpr Color Chosen{1.0f, 0.75f, 0.2f, 1.0f};
// The inner ring of the chosen button, in units of its radius.
constexpr float ChosenRing = 0.86f;

} // namespace

ChoiceButton::ChoiceButton(ClickEvent* clickListener, Vec2 buttonCentre, float buttonRadius, const std::string& text)
    : TextButton(clickListener, buttonCentre, buttonRadius, DarkRed, Lit, text)
{
}

void ChoiceButton::draw()
{
    Render& renderer = Render::instance();
    const Color& drawn = chosen ? Chosen : colour();
    drawButtonRing(renderer, owner->projection(), centre, radius, drawn);
    if (chosen)
        drawButtonRing(renderer, owner->projection(), centre, radius * ChosenRing, drawn);
    label.draw(renderer, owner->projection(), drawn);
}

} // namespace verda
