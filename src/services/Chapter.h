#pragma once

#include "core/Mat4.h"
#include "core/Vec2.h"

#include <vector>

namespace verda {

class Control;
class ChapterHost;

// Chapter identifiers. 6 is not used; 0 is where the game starts and where a quit fades to.
enum ChapterId {
    MainMenuId = 0,
    WorldId = 1,
    PauseId = 2,
    LevelCompletedId = 3,
    LevelFailedId = 4,
    AboutId = 5,
    GameOverId = 7,
    OptionsId = 8,
};

// One screen of the game. Exactly one chapter is active: it receives the pointer and key
// events, is updated and rendered every frame. Coordinates are window pixels (origin top
// left, y down); pointer 0 is the left button or first finger, pointer 1 the right button or
// second finger; keys are Windows virtual-key codes (27 Escape; 4 and 5 the wheel).
class Chapter {
public:
    explicit Chapter(int id);
    virtual ~Chapter();
    Chapter(const Chapter&) = delete;
    Chapter& operator=(const Chapter&) = delete;

    virtual void resize(int width, int height);
    virtual bool pointerDown(int pointer, int x, int y);
    virtual bool pointerMove(int pointer, int x, int y);
    virtual bool pointerUp(int pointer, int x, int y);
    virtual void keyDown(int /*key*/) {}
    virtual void keyUp(int /*key*/) {}
    virtual void charInput(int /*code*/) {}
    // Called when the chapter becomes active.
    virtual void enter() {}
    // Called when the chapter stops being active.
    virtual void leave();
    virtual void update(int /*dt*/) {}
    virtual void render(int dt);
    // Whether the frame the chapter would draw now differs from the last one it drew, input
    // aside: true while anything on it moves (the default). A still chapter is not drawn
    // again until input arrives or the window's picture is lost.
    virtual bool pictureChanges() const { return true; }
    // The window lost the keyboard focus or went out of sight (minimised, another workspace,
    // fully covered): a chapter whose play goes on by itself stops it.
    virtual void windowInactive() {}
    // Never called by the framework; the world answers what lies under a window point.
    virtual void probe(int /*x*/, int /*y*/) {}

    // Appends a control, which the chapter then owns, and makes the chapter its owner.
    void addControl(Control* control);
    // Focuses the nearest control within the pick radius of a window point; true if one is.
    bool pick(int x, int y);
    // Window pixels to view space: origin at the centre, y up, height spanning -1 .. 1 (or,
    // for a chapter that fits its layout, the layout's units).
    Vec2 toView(int x, int y) const;

    // The menus and overlays are laid out in the view of a 16:9 screen. On a narrower screen
    // the whole layout is scaled down by this much, about the centre, so that its width fits;
    // at 16:9 and wider it is drawn as designed (scale 1).
    static constexpr float LayoutAspect = 16.0f / 9.0f;
    static float layoutScale(float aspect) { return aspect < LayoutAspect ? aspect / LayoutAspect : 1.0f; }
    // Half the screen's width and height in the chapter's units: the aspect and 1, unless the
    // layout is scaled down.
    Vec2 screenHalfSize() const;
    // How many window pixels one unit of the chapter spans.
    float unitPixels() const { return static_cast<float>(height) * 0.5f * scale; }

    int id() const { return chapterId; }
    ChapterHost* game() const { return owningGame; }
    void setGame(ChapterHost* game) { owningGame = game; }
    const Mat4& projection() const { return projectionMatrix; }
    int viewportWidth() const { return width; }
    int viewportHeight() const { return height; }
    Control* focused() const { return focusedControl; }
    const std::vector<Control*>& controls() const { return ownedControls; }

protected:
    // Lays the chapter out in the 16:9 view scaled to the screen (see layoutScale): its
    // projection, its pointer positions and its controls all follow.
    void fitLayoutToScreen() { fitsLayout = true; }
    // Unlights the focused control, if any, and focuses none.
    void clearFocus();

    Mat4 projectionMatrix = Mat4::identity();

private:
    int chapterId;
    ChapterHost* owningGame = nullptr;
    int width = 0;
    int height = 0;
    bool fitsLayout = false;
    // What one unit of the chapter is in view units.
    float scale = 1.0f;
    Control* focusedControl = nullptr;
    std::vector<Control*> ownedControls;
};

// True until the first touch message, then false for the rest of the run: mouse behaviour
// (hover highlighting, mouse wording of hints) or touch behaviour.
extern bool mouseInput;

} // namespace verda
