#pragma once

#include "services/ChapterHost.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace verda {

class Options;
class Render;

// The application object: owns the chapters, runs one frame per tick, and switches chapters
// at once or through a 400 ms fade to black and back.
class Game : public ChapterHost {
public:
    using TimeSource = uint32_t (*)();

    // The game proper: opens the asset archive (the process ends with exit code 1 when it
    // cannot), loads the settings, sets the volume, queues the music and creates the chapters.
    explicit Game(const std::string& archivePath);
    // A bare game without archive, renderer or chapters, driven by the given clock; the
    // framework runs the same but draws nothing. Tests and tools add their own chapters.
    explicit Game(TimeSource clock);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Builds the renderer for the size (at start, and after the graphics context was made anew)
    // and resizes every chapter.
    void resize(int width, int height);
    // The window took a new size (resized, or switched between full screen and a window): the
    // renderer and every chapter follow it, but nothing is built again that does not depend on
    // the size, and a screen over the level keeps showing it.
    void windowResized(int width, int height);
    // One frame: time step, fade and switch, update and render of the active chapter. The
    // render is left out while the picture stays as it was last drawn (no fade, the same
    // chapter, which says its picture does not change, and nothing asked for a frame since):
    // true when the frame was drawn.
    bool tick();
    // Update and render of the active chapter with the given step; time and fade untouched.
    void stepActive(int dt) override;

    void addChapter(Chapter* chapter);
    Chapter* findChapter(int id) const override;
    bool switchTo(int id, bool fade) override;
    void changeChapter(Chapter* chapter, bool fade) override;
    void activate(Chapter* chapter);
    void quit() override;
    // The settings' volume is the loudspeaker's (0 mute); the effects play at it times the
    // options' effects level and the music at it times their music level.
    void setVolume(float volume) override;
    // The next tick draws its frame whatever the chapter says: input arrived, or the window's
    // picture was lost.
    void drawNextFrame() { frameWanted = true; }
    // The window lost the keyboard or went out of sight: the active chapter is told.
    void windowInactive();
    // Simulation steps run by the world chapter so far, over every level (0 without one).
    uint64_t simulationSteps() const;
    // Keeps the mode with the options (saved at once) and hands it to the window.
    void setFullScreen(bool fullScreen) override;
    // Who switches the window between full screen and a window (the host window); nothing
    // until one is given.
    void onWindowMode(std::function<void(bool fullScreen)> switchWindow) { windowMode = std::move(switchWindow); }
    // The player's choices the game follows: the process's options for the game proper, none
    // (levels of 1, nothing kept) for a bare game unless a test gives some.
    void useOptions(Options* choices) { options = choices; }

    // A key for the active chapter. Escape, every screen's way back, is not for a screen the
    // game is already fading away from: once the next one is active, its Escape applies.
    void keyDown(int key);
    // Pointer bookkeeping shared with the host window.
    void pointerDown(int pointer, int x, int y);
    void pointerMove(int pointer, int x, int y);
    void pointerUp(int pointer, int x, int y);

    Chapter* active() const override { return activeChapter; }
    Chapter* next() const override { return nextChapter; }
    bool quitting() const { return isQuitting; }
    // Transition level: 0 or less no darkening, 1.0 black.
    float fade() const { return fadeLevel; }
    float pickRadius() const override { return pickDistance; }
    int width() const { return viewWidth; }
    int height() const { return viewHeight; }
    int lastPointerX() const { return lastX; }
    int lastPointerY() const { return lastY; }
    bool pointerPressed(int pointer) const { return pressed[pointer]; }
    const std::vector<Chapter*>& chapters() const { return chapterList; }

    // A full fade takes 400 ms; frame steps are clamped to 1 .. 150 ms.
    static constexpr float FadePerMillisecond = 0.0025f;
    static constexpr int MinFrameStep = 1;
    static constexpr int MaxFrameStep = 150;

private:
    void enterChapter(Chapter* chapter);
    void createChapters();
    // Renders the active chapter and the fade over it.
    void renderActive(int dt);

    TimeSource clock;
    Render* renderer = nullptr;
    Options* options = nullptr;
    std::function<void(bool)> windowMode;
    bool ownsProcessObjects = false;
    int viewWidth = 0;
    int viewHeight = 0;
    int lastX = 0;
    int lastY = 0;
    bool pressed[2] = {false, false};
    float pickDistance = 0.1f;
    std::vector<Chapter*> chapterList;
    Chapter* activeChapter = nullptr;
    Chapter* nextChapter = nullptr;
    bool isQuitting = false;
    float fadeLevel = 0.0f;
    bool ticked = false;
    uint32_t previousTick = 0;
    // The chapter the last frame was drawn for, and whether the next must be drawn anyway.
    Chapter* drawnChapter = nullptr;
    bool frameWanted = true;
};

} // namespace verda
