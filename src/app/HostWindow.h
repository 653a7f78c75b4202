#pragma once

#include "display/HostPlatform.h"
#include "display/WindowEvent.h"
#include "render/RenderWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace verda {

class Game;

// The game window with its graphics context, and the main loop: one per process. It starts the
// window, the graphics and the game in order, paces frames to 20 ms, turns window events into
// the active chapter's pointer and key calls between frames, and tears down in a fixed order.
class HostWindow : public RenderWindow {
public:
    using GameFactory = std::function<std::unique_ptr<Game>()>;
    using SettingsSaver = std::function<void()>;

    // The game window on this machine's window system, playing the game from the working
    // folder's or the installed "assets.zip" (assetArchivePath), opening full screen or as a
    // window as the player's options say, and saving the player's settings at the end.
    explicit HostWindow(std::string name);
    // A host window over any platform, game and settings store (tests give it fakes).
    HostWindow(std::string name, std::unique_ptr<HostPlatform> platform, GameFactory createGame,
               SettingsSaver saveSettings);
    ~HostWindow() override;
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // The process's window while it exists (the loading animation presents through it).
    static HostWindow* instance();

    // The whole life of the game window: 0 after a normal end, -1 when it could not start.
    int run();
    // Presents the frame; after a failed present re-creates the graphics context. False when
    // that fails too and the game must end.
    bool swapBuffers();
    // Between frames, asks whether a second start of the game wants the window brought to the
    // front (the instance guard hears it), and brings it.
    void answerRaiseRequests(std::function<bool()> requested) { raiseRequested = std::move(requested); }
    // Whether the platform reads each presented frame back from memory (see HostPlatform).
    bool readsFramesBack() const override;
    // The loading animation's frames are presented as they are drawn.
    void showFrameNow() override { swapBuffers(); }

    // The window procedure: one window event, turned into the active chapter's calls.
    void handleEvent(const WindowEvent& event);
    // Pointer press, motion and release in window pixels; pointer 0 or 1.
    void mouseDown(int pointer, int x, int y);
    void mouseMove(int pointer, int x, int y);
    void mouseUp(int pointer, int x, int y);
    // One touch message: the first two fingers become pointers 0 and 1, by their place in
    // the list; three or more fingers are left alone.
    void onTouch(const std::vector<TouchPoint>& points);

    // Milliseconds to sleep after a frame that started and ended at these times: the rest of
    // the 20 ms budget, at least 1 ms.
    static int frameSleep(uint32_t frameStart, uint32_t frameEnd);
    // Hands a frame's time (update, render and present) to the renderer's scale choice and
    // to the frame statistics.
    static void timeFrame(double workMilliseconds);
    static constexpr int FrameBudget = 20;
    static constexpr int MinimumSleep = 1;
    // The longest the loop sleeps while the window is out of sight before it looks for a
    // second start's request.
    static constexpr int HiddenWakeMilliseconds = 250;

    Game* game() const { return ownedGame.get(); }
    bool running() const { return isRunning; }
    // The window is out of sight (see WindowEvent::Kind::Hidden): nothing is drawn.
    bool hidden() const { return windowHidden; }

private:
    bool createWindow();
    void destroyWindow();
    bool initGraphics();
    void releaseGraphics();
    void resizeGame();
    void pumpMessages();
    // After the events of a frame: the game takes the window's latest size, if it changed.
    void followWindowSize();
    // F11, on any screen: full screen to a window and back, kept with the options.
    void toggleFullScreen();
    void answerRaiseRequest();
    void pointerMotion(int x, int y, unsigned state);
    void buttonPress(int button, int x, int y);
    void buttonRelease(int button, int x, int y);
    void touchPress(int slot, const TouchPoint& point);
    void touchMove(int slot, const TouchPoint& point);

    std::string className;
    std::unique_ptr<HostPlatform> platform;
    GameFactory createGame;
    SettingsSaver saveSettings;
    std::unique_ptr<Game> ownedGame;
    bool isRunning = false;
    bool windowHidden = false;
    // A present failed inside Game::resize (the loading animation): resize once more after.
    bool resizing = false;
    bool resizeAgain = false;
    bool fullScreen = true;
    // The window's size from its last resize event, not yet given to the game.
    bool sizeChanged = false;
    int newWidth = 0;
    int newHeight = 0;
    std::function<bool()> raiseRequested;
    // Touch slot i holds a pressed pointer i, last seen at touchX[i], touchY[i].
    bool touchDown[2] = {false, false};
    int touchX[2] = {0, 0};
    int touchY[2] = {0, 0};
};

} // namespace verda
