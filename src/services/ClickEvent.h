#pragma once

namespace verda {

class Control;

// The listener side of a control: chapters that own controls learn of their clicks here.
class ClickEvent {
public:
    virtual ~ClickEvent() = default;
    virtual void onClick(Control* control) = 0;
};

} // namespace verda
