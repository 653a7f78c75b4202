#pragma once

#include "services/Chapter.h"
#include "services/ClickEvent.h"
#include "ui/CircleLabel.h"
#include "ui/ResultsPanel.h"

#include <array>
#include <string>

namespace verda {

class Render;
class TextButton;

// A screen shown over the frozen picture of the level that the world left in the renderer's
// snapshot: a large title and its buttons, blurred and tinted over the picture, coming in as
// the reveal level rises from 0 to 1. Escape, or the screen's main button, leaves to the
// main menu with the computer opponent suspended.
class ChapterSShot : public Chapter, public ClickEvent {
public:
    // A new window size draws the level's picture again at it. When the graphics were set up
    // again the snapshot is lost: the level goes on playing instead of showing the overlay
    // without its picture.
    void resize(int width, int height) override;
    void keyDown(int key) override;
    void enter() override;
    void update(int dt) override;
    void render(int dt) override;
    // Still once fully shown (or faded out), as long as the pointer leaves it alone.
    bool pictureChanges() const override { return tint[3] != drawnReveal; }
    void onClick(Control* control) override;

    // How far the overlay has come in: 0 on entering, 1 when fully shown.
    float revealLevel() const { return tint[3]; }
    Control* mainButton() const { return mainControl; }

    // The reveal rises by this much per millisecond: full after 800 ms.
    static constexpr float RevealSpeed = 0.00125f;

protected:
    ChapterSShot(int id, const std::string& title, const Color& titleColour, const Color& tint);

    // The faded way back to the main menu; the level's computer players stop thinking.
    void leaveToMainMenu();
    void reveal(int dt);
    // What a screen shows besides its title and buttons, drawn after them into its scene.
    virtual void drawPanel(Render& /*renderer*/) {}
    // A round button in the overlays' dark red, lit orange (or the given colour) when hovered.
    TextButton* addButton(Vec2 centre, float radius, const std::string& label,
                          const Color& highlight = {0.75f, 0.5f, 0.1f, 1.0f});

    std::string title;
    Color titleColour;
    Color tint; // its alpha is the reveal level
    float revealSpeed = RevealSpeed;
    Control* mainControl = nullptr;
    // The reveal level of the frame drawn last (none before the first).
    float drawnReveal = -1.0f;
};

// An overlay with the main-menu button and a button for the screen's own action.
class ChapterSShot2 : public ChapterSShot {
public:
    // The action fades to the world, whose state decides what it plays (the next level, the
    // same again).
    void onClick(Control* control) override;

    Control* actionButton() const { return actionControl; }

protected:
    ChapterSShot2(int id, const std::string& title, const Color& titleColour, const Color& tint,
                  const std::string& actionLabel, const Color& actionHighlight = {0.75f, 0.5f, 0.1f, 1.0f});

    Control* actionControl = nullptr;
};

// "PAUSE": Continue, or Escape, fades the overlay out and the level goes on where it was.
class ChapterPause : public ChapterSShot2 {
public:
    ChapterPause();

    void keyDown(int key) override;
    void enter() override;
    void update(int dt) override;
    void onClick(Control* control) override;

    bool resuming() const { return isResuming; }

private:
    bool isResuming = false;
};

// A screen after a level ended: the level's game time, best time and story show between the
// title and the buttons.
class ChapterResults : public ChapterSShot2 {
public:
    void enter() override;
    const ResultsPanel& results() const { return panel; }

protected:
    using ChapterSShot2::ChapterSShot2;
    void drawPanel(Render& renderer) override;

private:
    ResultsPanel panel;
};

// "LEVEL COMPLETED": Next Level fades to the world, which starts the level it chose.
class ChapterLevelCompleted : public ChapterResults {
public:
    ChapterLevelCompleted();
};

// "LEVEL FAILED": Retry fades to the world, which starts the same level again.
class ChapterLevelFailed : public ChapterResults {
public:
    ChapterLevelFailed();
};

// "GAME FINISHED!": every level has been won; OK leads back to the main menu.
class ChapterGameOver : public ChapterSShot {
public:
    ChapterGameOver();
};

} // namespace verda
