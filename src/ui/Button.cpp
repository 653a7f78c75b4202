/*
 * Draws round buttons and reports their clicks to a listener. The chapter that owns a button
 * supplies the projection, so owner has to be set before draw is called. Both click overrides end
 * in tellListener, which passes the button itself, so one listener can serve several buttons by
 * comparing pointers.
 */
#include "ui/Button.h"

#include "render/ControlDrawing.h"
#include "render/Render.h"
#include "services/Chapter.h"
#include "services/ClickEvent.h"

namespace verda {

Button::Button(ClickEvent* clickListener, Vec2 buttonCentre, float buttonRadius, const Color& normal,
               const Color& highlight)
    : listener(clickListener), colours{normal, highlight}, centre(buttonCentre), radius(buttonRadius)
{
}

// With radius 0.175, a point 0.1 from the centre gives -0.075 and one 0.2 away gives 0.025.
float Button::distance(Vec2 point) const
{
    return length(point - centre) - radius;
}

void Button::drawRing(Render& renderer) const
{
    drawButtonRing(renderer, owner->projection(), centre, radius, colour());
}

// A null listener is allowed: the click then changes only the button's own state.
void Button::tellListener()
{
    if (listener)
        listener->onClick(this);
}

TextButton::TextButton(ClickEvent* clickListener, Vec2 buttonCentre, float buttonRadius, const Color& normal,
                       const Color& highlight, const std::string& text)
    : Button(clickListener, buttonCentre, buttonRadius, normal, highlight), label(buttonCentre, buttonRadius, text)
{
}

void TextButton::draw()
{
    Render& renderer = Render::instance();
    drawRing(renderer);
    label.draw(renderer, owner->projection(), colour());
}

void TextButton::click()
{
    tellListener();
}

SoundButton::SoundButton(ClickEvent* clickListener, Vec2 buttonCentre, float buttonRadius, const Color& normal,
                         const Color& highlight)
    : Button(clickListener, buttonCentre, buttonRadius, normal, highlight)
{
}

void SoundButton::draw()
{
    Render& renderer = Render::instance();
    drawRing(renderer);
    drawLoudspeaker(renderer, owner->projection(), centre, radius, muted, colour());
}

void SoundButton::click()
{
    muted = !muted;
    tellListener();
}

} // namespace verda
