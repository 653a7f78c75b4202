#pragma once

#include "device/SoundSource.h"
#include "services/Chapter.h"
#include "services/ClickEvent.h"
#include "services/Options.h"
#include "services/Settings.h"

#include <array>

namespace verda {

class ChoiceButton;
class Slider;
class TextButton;

// The options screen, reached from the title screen: the difficulty, the colour palette,
// full screen or a window, and the music and effects levels. Every choice takes effect and
// is saved at once; OK or Escape fade back to the title screen.
class ChapterOptions : public Chapter, public ClickEvent {
public:
    // The choices and the volume are the given records' (the player's own unless a test says).
    explicit ChapterOptions(Options& choices = Options::instance(), Settings& progress = Settings::instance());

    // A press on a slider takes hold of its knob: the level follows the pointer until it is
    // released, and is saved then.
    bool pointerDown(int pointer, int x, int y) override;
    bool pointerMove(int pointer, int x, int y) override;
    bool pointerUp(int pointer, int x, int y) override;
    void keyDown(int key) override;
    // Shows the choices as they are now (the window mode may have changed with F11).
    void enter() override;
    void render(int dt) override;
    // Nothing on it moves by itself: it changes only with input.
    bool pictureChanges() const override { return false; }
    void onClick(Control* control) override;

    // The settings' volume after the music or effects level changed: 0 with both levels at 0,
    // so the loudspeaker shows the silence; 1 when a level moved while the loudspeaker shows
    // muted, so the player hears what they set; otherwise as it was.
    static float volumeAfterLevels(float volume, float music, float effects);

    ChoiceButton* difficultyButton(Difficulty difficulty) const { return difficulties[static_cast<int>(difficulty)]; }
    ChoiceButton* paletteButton(Palette palette) const { return palettes[static_cast<int>(palette)]; }
    ChoiceButton* windowButton(bool fullScreen) const { return windowModes[fullScreen ? 0 : 1]; }
    Slider* musicSlider() const { return music; }
    Slider* effectsSlider() const { return effects; }
    TextButton* okButton() const { return ok; }
    // The slider the pointer holds, if any.
    Slider* heldSlider() const { return held; }

private:
    // Lights the buttons of the choices the options hold.
    void showChoices();
    // The level of the held slider follows the pointer, and the sound with it.
    void slideTo(int x, int y);

    Options& options;
    Settings& settings;
    std::array<ChoiceButton*, 3> difficulties{};
    std::array<ChoiceButton*, 2> palettes{};
    std::array<ChoiceButton*, 2> windowModes{};
    Slider* music = nullptr;
    Slider* effects = nullptr;
    TextButton* ok = nullptr;
    Slider* held = nullptr;
    // Heard when the effects level is let go.
    SoundSource sample;
};

} // namespace verda
