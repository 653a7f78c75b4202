#include "ui/ChoiceButton.h"

#include "render/ControlDrawing.h"
#include "render/Render.h"
#include "services/Chapter.h"
#include "ui/ControlColours.h"

namespace verda {

using controlColours::Lit;

namespace {

// A choice not taken is dimmer than the chosen one but, unlike the title screen's dark red,
// still read easily on the dark sky, whatever the player's colour vision: it is what they
// choose from.
constexpr Color NotChosen{0.7f, 0.3f, 0.12f, 1.0f};
constexpr Color Chosen{1.0f, 0.75f, 0.2f, 1.0f};
// The inner ring of the chosen button, in units of its radius.
constexpr float ChosenRing = 0.86f;

} // namespace

ChoiceButton::ChoiceButton(ClickEvent* clickListener, Vec2 buttonCentre, float buttonRadius, const std::string& text)
    : TextButton(clickListener, buttonCentre, buttonRadius, NotChosen, Lit, text)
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
