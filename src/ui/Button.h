#pragma once

#include "services/Control.h"
#include "ui/CircleLabel.h"

#include <array>
#include <string>

namespace verda {

class ClickEvent;

// A round control: picked by its circle, drawn as a one-pixel ring in its normal or
// highlighted colour.
class Button : public Control {
public:
    // |p - centre| - radius: negative inside.
    float distance(Vec2 point) const override;

    // The drawn colour: the highlighted one while the pointer is over it or pressing it.
    const Color& colour() const { return colours[highlighted ? 1 : 0]; }

    ClickEvent* listener;
    std::array<Color, 2> colours;
    Vec2 centre;
    float radius;

protected:
    Button(ClickEvent* listener, Vec2 centre, float radius, const Color& normal, const Color& highlight);
    void drawRing(Render& renderer) const;
    void tellListener();
};

// A round button with a text label fitted inside it.
class TextButton : public Button {
public:
    TextButton(ClickEvent* listener, Vec2 centre, float radius, const Color& normal, const Color& highlight,
               const std::string& text);

    void draw() override;
    void click() override;

    CircleLabel label;
};

// The round button with a loudspeaker that toggles the sound.
class SoundButton : public Button {
public:
    SoundButton(ClickEvent* listener, Vec2 centre, float radius, const Color& normal, const Color& highlight);

    void draw() override;
    // Flips muted first, so the listener reads the new state.
    void click() override;

    bool muted = false;
};

} // namespace verda
