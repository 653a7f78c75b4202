#include "app/HostWindow.h"

#include "app/FrameStats.h"
#include "app/Game.h"
#include "platform/ProgramFolder.h"
#include "render/Render.h"
#include "services/ArchiveLocation.h"
#include "services/Chapter.h"
#include "services/Options.h"
#include "services/Settings.h"

#include <algorithm>
#include <chrono>

namespace verda {

namespace {
HostWindow* host = nullptr;

constexpr int F11Key = 122;

bool downOrMoving(const TouchPoint& point)
{
    return (point.flags & (TouchPoint::Move | TouchPoint::Down)) != 0;
}

bool lifted(const TouchPoint& point)
{
    return (point.flags & TouchPoint::Up) != 0;
}
} // namespace

HostWindow::HostWindow(std::string name)
    : HostWindow(std::move(name), createHostPlatform(),
                 [] { return std::make_unique<Game>(assetArchivePath(".", programFolder())); },
                 [] { Settings::instance().save(); })
{
    fullScreen = Options::instance().fullScreen;
}

HostWindow::HostWindow(std::string name, std::unique_ptr<HostPlatform> platform,
                       GameFactory createGame, SettingsSaver saveSettings)
    : className(std::move(name)), platform(std::move(platform)), createGame(std::move(createGame)),
      saveSettings(std::move(saveSettings))
{
    host = this;
}

HostWindow::~HostWindow()
{
    if (Render::exists())
        Render::instance().attachWindow(nullptr);
    ownedGame.reset();
    if (host == this)
        host = nullptr;
}

HostWindow* HostWindow::instance()
{
    return host;
}

int HostWindow::run()
{
    // Progress is saved however the game ends, also when its display goes away.
    platform->onConnectionLost(saveSettings);
    if (!createWindow()) {
        platform->writeLine("Failed to initialize the window. Exiting.");
        destroyWindow();
        return -1;
    }
    if (!initGraphics()) {
        platform->writeLine("Failed to initialize EGL. Exiting.");
        releaseGraphics();
        destroyWindow();
        return -1;
    }

    ownedGame = createGame();
    ownedGame->onWindowMode([this](bool on) {
        fullScreen = on;
        platform->setFullScreen(on);
    });
    // The game made the renderer, whose frames now go to this window.
    if (Render::exists())
        Render::instance().attachWindow(this);
    // The first resize builds the renderer behind the loading animation and opens the menu.
    resizeGame();

    isRunning = true;
    do {
        if (ownedGame->quitting() && ownedGame->fade() >= 1.0f)
            break;
        if (windowHidden) {
            // Out of sight nothing is drawn and nothing moves on: the loop sleeps until the
            // window system has something to say, waking now and then for a second start,
            // which asks on a socket of its own.
            platform->waitForEvent(HiddenWakeMilliseconds);
            pumpMessages();
            followWindowSize();
            answerRaiseRequest();
            continue;
        }
        const uint32_t frameStart = platform->milliseconds();
        const auto workStart = std::chrono::steady_clock::now();
        // A still screen's frame is not drawn again, nor presented: the window keeps it.
        if (ownedGame->tick()) {
            if (!swapBuffers())
                break;
            timeFrame(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - workStart).count());
        } else if (Render::exists()) {
            Render::instance().frameSkipped();
        }
        platform->sleep(frameSleep(frameStart, platform->milliseconds()));
        // Events are handled here, between frames, never during an update or a render.
        pumpMessages();
        followWindowSize();
        answerRaiseRequest();
    } while (isRunning);

    FrameStats::instance().finish(ownedGame->simulationSteps());
    saveSettings();
    if (Render::exists())
        Render::instance().attachWindow(nullptr);
    ownedGame.reset();
    releaseGraphics();
    destroyWindow();
    return 0;
}

void HostWindow::timeFrame(double workMilliseconds)
{
    // The renderer chooses its targets' scale from what frames take; the statistics, when
    // asked for, record them.
    if (Render::exists())
        Render::instance().frameTimed(workMilliseconds);
    FrameStats::instance().frameTimed(workMilliseconds);
}

int HostWindow::frameSleep(uint32_t frameStart, uint32_t frameEnd)
{
    // Times wrap at 32 bits; the difference stays right across the wrap.
    const auto elapsed = static_cast<int32_t>(frameEnd - frameStart);
    // A frame cannot take negative time; the upper bound only keeps a clock fault from
    // putting the game to sleep.
    return std::clamp(FrameBudget - elapsed, MinimumSleep, FrameBudget);
}

bool HostWindow::createWindow()
{
    platform->setFullScreen(fullScreen);
    return platform->createWindow(className);
}

void HostWindow::destroyWindow()
{
    platform->destroyWindow();
}

bool HostWindow::initGraphics()
{
    if (platform->initGraphics())
        return true;
    releaseGraphics();
    return false;
}

void HostWindow::releaseGraphics()
{
    platform->releaseGraphics();
}

bool HostWindow::swapBuffers()
{
    // A renderer that draws the window's picture into a texture hands that (or a scene and its
    // background to lay together and resize) to the present; once the platform no longer
    // reads frames back it draws into the window again.
    const bool renderer = Render::exists();
    if (platform->present(renderer ? Render::instance().frameToPresent() : PresentedFrame{})) {
        if (renderer && !platform->readsFramesBack())
            Render::instance().drawScreenIntoTexture(false);
        return true;
    }
    platform->writeLine("Call to eglSwapBuffers failed.");
    releaseGraphics();
    if (!initGraphics()) {
        platform->writeLine("Failed to reinitialize EGL. Exiting.");
        return false;
    }
    if (ownedGame) {
        // Inside a resize the renderer is still building in the lost context: let that resize
        // finish, then build everything again in the new one.
        if (resizing)
            resizeAgain = true;
        else
            resizeGame();
    }
    return true;
}

bool HostWindow::readsFramesBack() const
{
    return platform->readsFramesBack();
}

void HostWindow::resizeGame()
{
    resizing = true;
    do {
        resizeAgain = false;
        int width = 0;
        int height = 0;
        platform->clientSize(width, height);
        ownedGame->resize(width, height);
    } while (resizeAgain);
    resizing = false;
}

void HostWindow::pumpMessages()
{
    WindowEvent event;
    while (platform->nextEvent(event))
        handleEvent(event);
}

void HostWindow::followWindowSize()
{
    if (!sizeChanged)
        return;
    sizeChanged = false;
    ownedGame->windowResized(newWidth, newHeight);
}

void HostWindow::toggleFullScreen()
{
    ownedGame->setFullScreen(!fullScreen);
}

void HostWindow::answerRaiseRequest()
{
    if (raiseRequested && raiseRequested())
        platform->raiseWindow();
}

void HostWindow::handleEvent(const WindowEvent& event)
{
    if (!ownedGame)
        return;
    Chapter* active = ownedGame->active();
    // Input may change what a still screen shows, and a lost picture must be drawn again.
    ownedGame->drawNextFrame();
    switch (event.kind) {
    case WindowEvent::Kind::Close:
        isRunning = false;
        break;
    case WindowEvent::Kind::KeyDown:
        if (event.key == F11Key)
            toggleFullScreen();
        else
            ownedGame->keyDown(event.key);
        break;
    case WindowEvent::Kind::KeyUp:
        if (active)
            active->keyUp(event.key);
        break;
    case WindowEvent::Kind::Char:
        if (active)
            active->charInput(event.key);
        break;
    case WindowEvent::Kind::Motion:
        pointerMotion(event.x, event.y, event.state);
        break;
    case WindowEvent::Kind::ButtonDown:
        buttonPress(event.button, event.x, event.y);
        break;
    case WindowEvent::Kind::ButtonUp:
        buttonRelease(event.button, event.x, event.y);
        break;
    case WindowEvent::Kind::Resize:
        // Only the last size of a frame's events counts: a window dragged larger sends many.
        sizeChanged = true;
        newWidth = event.x;
        newHeight = event.y;
        break;
    case WindowEvent::Kind::Touch:
        // The first touch turns the whole game to touch behaviour for good.
        mouseInput = false;
        if (event.touches.size() <= 2)
            onTouch(event.touches);
        break;
    case WindowEvent::Kind::FocusLost:
        ownedGame->windowInactive();
        break;
    case WindowEvent::Kind::Hidden:
        windowHidden = true;
        ownedGame->windowInactive();
        break;
    case WindowEvent::Kind::Shown:
        windowHidden = false;
        break;
    case WindowEvent::Kind::Exposed:
        break;
    }
}

// A move with nothing or only the left button held drives pointer 0, with only the right
// button pointer 1; with both buttons, another button or Shift or Control held, nothing.
void HostWindow::pointerMotion(int x, int y, unsigned state)
{
    if (state == 0 || state == PointerState::LeftButton)
        mouseMove(0, x, y);
    else if (state == PointerState::RightButton)
        mouseMove(1, x, y);
}

// Left and right buttons are pointers 0 and 1; the wheel turns into keys 4 (forward) and
// 5 (backward) for every chapter.
void HostWindow::buttonPress(int button, int x, int y)
{
    Chapter* active = ownedGame->active();
    switch (button) {
    case 1:
        mouseDown(0, x, y);
        break;
    case 3:
        mouseDown(1, x, y);
        break;
    case 4:
        if (active)
            active->keyDown(4);
        break;
    case 5:
        if (active)
            active->keyDown(5);
        break;
    default:
        break;
    }
}

void HostWindow::buttonRelease(int button, int x, int y)
{
    if (button == 1)
        mouseUp(0, x, y);
    else if (button == 3)
        mouseUp(1, x, y);
}

void HostWindow::mouseDown(int pointer, int x, int y)
{
    ownedGame->pointerDown(pointer, x, y);
}

void HostWindow::mouseMove(int pointer, int x, int y)
{
    ownedGame->pointerMove(pointer, x, y);
}

void HostWindow::mouseUp(int pointer, int x, int y)
{
    ownedGame->pointerUp(pointer, x, y);
}

void HostWindow::touchPress(int slot, const TouchPoint& point)
{
    touchX[slot] = point.x;
    touchY[slot] = point.y;
    mouseDown(slot, point.x, point.y);
}

void HostWindow::touchMove(int slot, const TouchPoint& point)
{
    touchX[slot] = point.x;
    touchY[slot] = point.y;
    mouseMove(slot, point.x, point.y);
}

void HostWindow::onTouch(const std::vector<TouchPoint>& points)
{
    if (points.size() == 1) {
        const TouchPoint& point = points[0];
        if (touchDown[1]) {
            // Two fingers became one: both pointers end. The message has no point for the
            // lifted second finger, so pointer 1 is released where that finger was last seen.
            mouseUp(1, touchX[1], touchY[1]);
            touchDown[1] = false;
            if (touchDown[0]) {
                mouseUp(0, point.x, point.y);
                touchDown[0] = false;
            }
        }
        if (downOrMoving(point)) {
            // After a two-finger gesture the remaining finger starts a fresh press.
            if (touchDown[0])
                touchMove(0, point);
            else
                touchPress(0, point);
            touchDown[0] = true;
        } else if (lifted(point) && touchDown[0]) {
            mouseUp(0, point.x, point.y);
            touchDown[0] = false;
        }
    } else if (points.size() == 2) {
        for (int i = 0; i < 2; ++i) {
            if (!downOrMoving(points[i]))
                continue;
            if (touchDown[i])
                touchMove(i, points[i]);
            else
                touchPress(i, points[i]);
            touchDown[i] = true;
        }
        // Lifting either of two fingers ends both pointers.
        if (lifted(points[0]) || lifted(points[1])) {
            for (int i = 0; i < 2; ++i) {
                if (touchDown[i]) {
                    mouseUp(i, points[i].x, points[i].y);
                    touchDown[i] = false;
                }
            }
        }
    }
}

} // namespace verda
