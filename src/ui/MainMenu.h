#pragma once

#include "render/TexturePatches.h"
#include "services/Chapter.h"
#include "services/ClickEvent.h"
#include "services/Settings.h"
#include "ui/MenuSpiral.h"

#include <array>
#include <cstdint>
#include <vector>

namespace verda {

class SoundButton;
class TextButton;

// The title screen: the title, the Start, Exit, About, Options and sound buttons, and the level
// chooser, a swaying spiral with the 50 levels on it shown in pages of 20, each page zoomed
// 1.9 times further in. Tapping an unlocked level of the shown page plays it; tapping the
// spiral's middle shows the next page, tapping well outside it the previous one.
class MainMenu : public Chapter, public ClickEvent {
public:
    // Progress and volume come from the given record (the player's own unless a test says).
    explicit MainMenu(Settings& progress = Settings::instance());

    bool pointerDown(int pointer, int x, int y) override;
    bool pointerMove(int pointer, int x, int y) override;
    bool pointerUp(int pointer, int x, int y) override;
    void keyDown(int key) override;
    void enter() override;
    // Eases the zoom towards the page's, sways the stem and grows the spiral afresh.
    void update(int dt) override;
    void render(int dt) override;
    void onClick(Control* control) override;

    // The last page that can be shown: a page opens once its first levels near the unlocked
    // limit.
    static int lastPage(const Settings& progress);
    // The page of the level that Start would play, or 0 when every level has been won.
    static int startPage(const Settings& progress);

    // The level under a view point that a tap would choose, or -1.
    int levelAt(Vec2 point) const;

    int page() const { return shownPage; }
    float zoom() const { return zoomLevel; }
    int pressedLevel() const { return pressed; }
    int hoverLevel() const { return hovered; }
    const MenuSpiral& spiral() const { return levels; }
    TextButton* startButton() const { return startControl; }
    TextButton* exitButton() const { return exitControl; }
    TextButton* aboutButton() const { return aboutControl; }
    TextButton* optionsButton() const { return optionsControl; }
    SoundButton* soundButton() const { return soundControl; }

    // Draws the spiral, its levels and their numbers into the frame's scene.
    void drawLevels();
    // A box around everything drawLevels draws, in clip coordinates (left, bottom, right,
    // top): the mask that fades the spiral out goes over no more of the screen.
    std::array<float, 4> spiralOnScreen() const;

    // Draws the title and the buttons as they are into the bound target (the frame's scene, or
    // the menu layer).
    void drawNameAndButtons(int dt);
    // The same picture through the renderer's menu layer: the title and buttons change only
    // when a button is highlighted or the sound muted, so they are drawn into the layer then
    // and the layer is laid over the scene every frame.
    void layNameAndButtons(int dt);
    // A value that changes whenever the title and buttons would look different.
    std::uint32_t nameAndButtonsLook() const;
    // The parts of the scene (texture coordinates) that drawNameAndButtons draws into.
    std::vector<TextureArea> nameAndButtonsOnScreen() const;

    // The spiral's drawing transform: the projection, zoomed about the spiral centre and
    // lifted (MenuSpiral::lift).
    Mat4 levelMatrix() const;
    // The smallest size of a level's number in spiral units: none is less than NumberPixels
    // high on the screen.
    float smallestNumber() const;
    // No level's number is drawn less than this many pixels high, however small its circle,
    // on a layout of at least NumberScreen lines (720, as at 1280 x 720).
    static constexpr float NumberPixels = 14.0f;
    static constexpr float NumberScreen = 720.0f;

private:
    Settings& settings;
    int pressed = -1;
    int hovered = -1;
    float zoomLevel = 1.0f;
    int shownPage = 0;
    // The sway clock: 0.01 per frame.
    float swayClock = 0.0f;
    MenuSpiral levels;
    TextButton* startControl;
    TextButton* exitControl;
    TextButton* aboutControl;
    TextButton* optionsControl;
    SoundButton* soundControl;
};

} // namespace verda
