/*
 * Owns the chapters and runs one of them at a time, passing it time, input and size changes. Each
 * tick moves the fade on, updates the active chapter and draws only when the picture may have
 * changed. A faded change waits in nextChapter until the screen is fully covered; an immediate one
 * goes straight through activate. Chapters must be added before the first resize, which starts the
 * main menu.
 */
#include "app/Game.h"

#include "audio/EffectVoices.h"
#include "audio/MusicPlayer.h"
#include "audio/SoundBank.h"
#include "platform/Clock.h"
#include "play/World.h"
#include "render/Render.h"
#include "services/AssetArchive.h"
#include "services/BestTimes.h"
#include "services/Chapter.h"
#include "services/Options.h"
#include "services/SeenTips.h"
#include "services/Settings.h"
#include "ui/ChapterAbout.h"
#include "ui/ChapterOptions.h"
#include "ui/MainMenu.h"
#include "ui/OverlayChapters.h"

#include <algorithm>

namespace verda {

// Options are set before the body runs because setVolume reads them. The archive is opened first
// here and closed last in the destructor.
Game::Game(const std::string& archivePath)
    : clock(millisecondsSinceStart), options(&Options::instance()), ownsProcessObjects(true)
{
    AssetArchive::open(archivePath);
    Settings& settings = Settings::instance();
    setVolume(settings.volume);
    MusicPlayer::instance().addTrack("assets/music/theme1.ogg");
    MusicPlayer::instance().addTrack("assets/music/theme2.ogg");
    renderer = &Render::instance();
    createChapters();
}

// Sets the clock alone and creates no chapters or shared objects, which is why other methods test
// the renderer and options before using them.
Game::Game(TimeSource timeSource) : clock(timeSource) {}

Game::~Game()
{
    // Chapters go before the renderer, the music and the sounds, so their destructors run while
    // those still exist.
    for (Chapter* chapter : chapterList)
        delete chapter;
    if (ownsProcessObjects) {
        Render::destroyInstance();
        MusicPlayer::destroyInstance();
        SoundBank::destroyInstance();
        AssetArchive::close();
    }
    chapterList.clear();
}

void Game::createChapters()
{
    auto* world = new World();
    world->useBestTimes(&BestTimes::instance());
    world->useOptions(options);
    world->useTips(&SeenTips::instance());
    addChapter(world);
    addChapter(new MainMenu());
    addChapter(new ChapterPause());
    addChapter(new ChapterLevelCompleted());
    addChapter(new ChapterLevelFailed());
    addChapter(new ChapterAbout());
    addChapter(new ChapterGameOver());
    addChapter(new ChapterOptions());
}

void Game::resize(int newWidth, int newHeight)
{
    if (renderer) {
        // The size is read back from the renderer, so the chapters are told the one it holds.
        renderer->init(newWidth, newHeight);
        newWidth = renderer->width();
        newHeight = renderer->height();
    }
    viewWidth = newWidth;
    viewHeight = newHeight;
    pickDistance = 0.1f;
    frameWanted = true;
    for (Chapter* chapter : chapterList)
        chapter->resize(viewWidth, viewHeight);
    // Runs on the first resize only, after the chapters know their size. A fade level of 1 starts
    // the menu covered and lets tick reveal it.
    if (!activeChapter) {
        if (Chapter* start = findChapter(MainMenuId)) {
            activeChapter = start;
            enterChapter(start);
            fadeLevel = 1.0f;
        }
    }
}

void Game::windowResized(int newWidth, int newHeight)
{
    // Ignores an empty window and an unchanged size, so neither costs a rebuild or a redraw.
    if (newWidth <= 0 || newHeight <= 0 || (newWidth == viewWidth && newHeight == viewHeight))
        return;
    if (renderer)
        renderer->resize(newWidth, newHeight);
    viewWidth = newWidth;
    viewHeight = newHeight;
    frameWanted = true;
    for (Chapter* chapter : chapterList)
        chapter->resize(viewWidth, viewHeight);
}

bool Game::tick()
{
    const uint32_t now = clock();
    // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFFF0 to 0x10
    // is 32 ms. The first tick has no predecessor and counts as 0, which the clamp lifts to
    // MinFrameStep.
    const uint32_t raw = ticked ? now - previousTick : 0u;
    ticked = true;
    previousTick = now;
    int dt = static_cast<int>(std::clamp<uint32_t>(raw, MinFrameStep, MaxFrameStep));

    // A fade that runs, or ends in this frame, changes the picture.
    const bool fading = nextChapter || fadeLevel > 0.0f;
    const float step = static_cast<float>(dt) * FadePerMillisecond;
    if (nextChapter) {
        // The change comes one tick after the level reaches 1, so a fully covered frame is drawn
        // first. The new chapter's first update gets a step of 0.
        if (fadeLevel >= 1.0f) {
            activate(nextChapter);
            nextChapter = nullptr;
            dt = 0;
        } else {
            fadeLevel = std::min(fadeLevel + step, 1.0f);
        }
    } else if (fadeLevel > 0.0f) {
        // Can end slightly below zero; the tests ask for more than zero, and changeChapter lifts
        // it back to 0.
        fadeLevel -= step;
    }
    if (!activeChapter)
        return false;
    activeChapter->update(dt);
    // An update may itself switch chapters. The active one then differs from the one last drawn,
    // and a frame follows.
    if (!fading && !frameWanted && activeChapter == drawnChapter && !activeChapter->pictureChanges())
        return false;
    renderActive(dt);
    return true;
}

// Takes its step from the caller, without the clock; it leaves the fade where it is and draws
// every time.
void Game::stepActive(int dt)
{
    if (!activeChapter)
        return;
    activeChapter->update(dt);
    renderActive(dt);
}

void Game::renderActive(int dt)
{
    // Noted first: a chapter that hands over to another in its render draws that one too.
    drawnChapter = activeChapter;
    frameWanted = false;
    activeChapter->render(dt);
    if (fadeLevel > 0.0f && renderer)
        renderer->drawFade(fadeLevel);
}

void Game::windowInactive()
{
    if (activeChapter)
        activeChapter->windowInactive();
}

uint64_t Game::simulationSteps() const
{
    // The cast passes a null result on, so a game without a world chapter reports 0 steps.
    const auto* world = dynamic_cast<const World*>(findChapter(WorldId));
    return world ? world->stepsRun() : 0;
}

void Game::addChapter(Chapter* chapter)
{
    // From here on the game owns the chapter and deletes it in its destructor.
    chapter->setGame(this);
    chapterList.push_back(chapter);
}

Chapter* Game::findChapter(int id) const
{
    for (Chapter* chapter : chapterList)
        if (chapter->id() == id)
            return chapter;
    return nullptr;
}

bool Game::switchTo(int id, bool fade)
{
    Chapter* chapter = findChapter(id);
    if (!chapter)
        return false;
    changeChapter(chapter, fade);
    return true;
}

void Game::changeChapter(Chapter* chapter, bool fade)
{
    if (!fade) {
        // Dropping nextChapter cancels a faded change still under way, which would otherwise
        // replace this chapter later.
        activate(chapter);
        nextChapter = nullptr;
    } else if (!activeChapter) {
        activeChapter = chapter;
        enterChapter(chapter);
        fadeLevel = 1.0f;
    } else {
        // A second request during a fade replaces the first and carries on from the current level:
        // at 0.5, only the remaining half is left to darken.
        nextChapter = chapter;
        fadeLevel = std::max(fadeLevel, 0.0f);
    }
}

void Game::activate(Chapter* chapter)
{
    if (activeChapter) {
        activeChapter->leave();
        // Forgets held buttons, so the release of a press made in the old chapter is not passed to
        // the new one.
        pressed[0] = pressed[1] = false;
    }
    activeChapter = chapter;
    if (chapter)
        enterChapter(chapter);
}

// Hover highlighting matches the resting mouse at once; then the chapter starts.
void Game::enterChapter(Chapter* chapter)
{
    if (mouseInput)
        chapter->pointerMove(0, lastX, lastY);
    chapter->enter();
}

void Game::quit()
{
    // Repeated calls do nothing, so they cannot restart the fade to the main menu.
    if (isQuitting)
        return;
    isQuitting = true;
    if (Chapter* start = findChapter(MainMenuId))
        changeChapter(start, true);
}

void Game::setVolume(float volume)
{
    Settings::instance().volume = volume;
    SoundBank::instance();
    // The overall volume scales each option: 0.5 with an effects volume of 0.8 gives a gain of
    // 0.4. Without options the overall volume applies alone.
    effectsGain = volume * (options ? options->effectsVolume : 1.0f);
    MusicPlayer::instance().setVolume(volume * (options ? options->musicVolume : 1.0f));
}

void Game::setFullScreen(bool fullScreen)
{
    if (options) {
        options->fullScreen = fullScreen;
        options->save();
    }
    if (windowMode)
        windowMode(fullScreen);
}

void Game::keyDown(int key)
{
    constexpr int EscapeKey = 27;
    // Escape is dropped while a change is pending, so it cannot act on a chapter that is being
    // left; other keys still reach it.
    if (activeChapter && !(key == EscapeKey && nextChapter))
        activeChapter->keyDown(key);
}

void Game::pointerDown(int pointer, int x, int y)
{
    // Kept even without an active chapter, because enterChapter hands the last position to the
    // next one.
    lastX = x;
    lastY = y;
    if (activeChapter)
        activeChapter->pointerDown(pointer, x, y);
    pressed[pointer] = true;
}

void Game::pointerMove(int pointer, int x, int y)
{
    lastX = x;
    lastY = y;
    if (activeChapter)
        activeChapter->pointerMove(pointer, x, y);
}

void Game::pointerUp(int pointer, int x, int y)
{
    // A release counts only if its press was noted since the last chapter change.
    if (activeChapter && pressed[pointer])
        activeChapter->pointerUp(pointer, x, y);
    pressed[pointer] = false;
}

} // namespace verda
