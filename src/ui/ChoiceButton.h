#pragma once

#include "ui/Button.h"

namespace verda {

// A round button that stands for one of a few choices: the one chosen shows a second ring
// inside its rim and its label lit, whether or not the pointer is over it.
class ChoiceButton : public TextButton {
public:
    ChoiceButton(ClickEvent* listener, Vec2 centre, float radius, const std::string& text);

    void draw() override;

    bool chosen = false;
};

} // namespace verda
