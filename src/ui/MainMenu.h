#pragma once

#include "app/Chapter.h"
#include "app/ClickEvent.h"

namespace verda {

// The title screen. Escape leaves the game; a click or Return plays the first unfinished
// level.
class MainMenu : public Chapter, public ClickEvent {
public:
    MainMenu();

    // Fades the first music track in.
    void enter() override;
    bool pointerUp(int pointer, int x, int y) override;
    void keyDown(int key) override;
    void render(int dt) override;
    void onClick(Control* control) override;

private:
    void play();
};

} // namespace verda
