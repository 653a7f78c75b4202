/*
 * Runs a level as a small state machine: update() moves the simulation on while the state is
 * WorldPlaying, and render() turns a won, lost or paused state into a hand-over to another
 * chapter. Keys and the outcome check only set the state, so the switch waits for the next render.
 * A level begins in enter(), which passes upcomingLevel down through startLevel(), loadLevel() and
 * loadLevelText(). The last of these clears the old level before the simulation builds the new one
 * and hands its start view back through a callback.
 */
#include "play/World.h"

#include "audio/MusicPlayer.h"
#include "core/Angles.h"
#include "platform/Clock.h"
#include "play/Hints.h"
#include "play/RacePalette.h"
#include "render/Render.h"
#include "render/CornerButtonsDrawing.h"
#include "services/AssetArchive.h"
#include "services/ChapterHost.h"
#include "services/Difficulty.h"
#include "services/Settings.h"
#include "world/Planet.h"
#include "world/Race.h"
#include "world/Tree.h"

#include <algorithm>
#include <cmath>

namespace verda {

namespace {

constexpr Color TitleStartColor{1.0f, 0.25f, 0.0f, 1.0f};
constexpr int FastForwardKey = 'F';

} // namespace

World::World() : Chapter(WorldId), frameClock(millisecondsSinceStart)
{
    // The clocks capture this world and read frameClock at each call, so a later setClock()
    // reaches the opponent too.
    simulation.ai().setClocks(opponentClocks());
    sounds[0].bind(StartLevelSound);
    sounds[1].bind(LevelCompleteSound);
    sounds[2].bind(GameOverSound);
}

// The last level goes with the world, so that nothing of it outlives the lists' owner.
World::~World()
{
    clearLevel();
    for (SoundSource& sound : sounds)
        sound.stop();
}

Settings& World::settings() const
{
    return progress ? *progress : Settings::instance();
}

void World::resize(int width, int height)
{
    Chapter::resize(width, height);
    corner.setAspect(height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f);
    if (height > 0)
        cameraView.fitScreen(Camera::fitFor(static_cast<float>(width) / static_cast<float>(height)));
    for (Planet* planet : planets)
        for (Tree* tree : planet->trees)
            tree->invalidateGeometry();
}

void World::keyDown(int key)
{
    if (key == BoardReading::RingsKey)
        board.showAllRings(true);
    if (key == 27) {
        currentState = WorldPaused;
    } else if (key == 4) {
        cameraView.zoomBy(1.2f); // the wheel zooms about the centre of the view
        // Zooming moves the level under a pointer that rests, so the gesture is brought up to date
        // without a pointer event.
        input.refresh();
    } else if (key == 5) {
        cameraView.zoomBy(0.8f);
        input.refresh();
    } else if (key == FastForwardKey) {
        gameSpeed.cycle();
    }
}

void World::keyUp(int key)
{
    if (key == BoardReading::RingsKey)
        board.showAllRings(false);
}

void World::enter()
{
    // Coming back from a pause resumes the level as it stands; from any other state upcomingLevel
    // is started afresh, and if it cannot be loaded the main menu takes over.
    if (currentState == WorldPaused) {
        currentState = WorldPlaying;
        return;
    }
    if (!startLevel(upcomingLevel) && game())
        if (Chapter* menu = game()->findChapter(MainMenuId))
            game()->changeChapter(menu, false);
}

void World::leave()
{
    input.reset();
    corner.hide();
    cornerButtonPressed = false;
    board.reset();
    Chapter::leave();
}

void World::update(int dt)
{
    if (currentState != WorldPlaying)
        return;
    corner.advance(dt);
    // Fast-forward plays the speed's number of rounds of the frame's time one after another,
    // each as a frame at x1 would (its steps and the opponent's tick, what follows game time,
    // the outcome), so that the computer acts as often in a second of game time as at x1. The
    // board's marks keep the frames' clock.
    for (int round = 0; round < gameSpeed.factor() && currentState == WorldPlaying; ++round) {
        // The first round is covered by the frames' own clock; only the extra rounds push the game
        // clock ahead. At factor 3 and a dt of 16, runAhead() gets 16 twice. The loop's state
        // check drops the remaining rounds once the level has ended.
        if (round > 0)
            gameSpeed.runAhead(dt);
        const int total = simulation.advance(dt);
        if (round == 0)
            board.update(dt);
        followGameTime(total);
    }
}

void World::followGameTime(int total)
{
    // A frame too short to complete a simulation step moves nothing that follows game time.
    if (total == 0)
        return;
    story.follow(levelMilliseconds(), races);
    if (tutorial)
        tutorial->update(total);
    advanceRotation(total);
    input.refresh();
    // The title loses 0.00025 of its opacity per millisecond, so from 1.0 it is gone after 4000 ms
    // of game time, sooner on the player's clock under fast-forward.
    if (titleColorValue[3] > 0.0f)
        titleColorValue[3] -= static_cast<float>(total) * 0.00025f;
    checkOutcome();
}

void World::advanceRotation(int total)
{
    rotationAngle += static_cast<float>(total) * 0.001f * rotationRate;
    // Whole turns are dropped and the sign is kept, so the angle stays within one turn either way:
    // 6.5 is about 1.0345 turns, which leaves about 0.217 radians.
    if (std::fabs(rotationAngle) > TwoPi) {
        const float turns = rotationAngle / TwoPi;
        rotationAngle = (turns - std::trunc(turns)) * TwoPi;
    }
}

bool World::checkOutcome()
{
    // The tutorial level waits for its last stage while it can still get there.
    if (tutorial && tutorial->holdsOutcome())
        return false;
    const LevelResult result = simulation.result();
    if (result == LevelResult::Undecided)
        return false;
    if (result == LevelResult::Lost) {
        currentState = WorldLost;
        playSound(2);
        keepResults(false);
        return true;
    }
    if (MusicPlayer::exists())
        MusicPlayer::instance().playTrack(-1);
    currentState = WorldWon;
    playSound(1);
    // The win is recorded before the next render reads the same settings to choose the level that
    // follows.
    settings().recordWin(currentLevel);
    keepResults(true);
    return true;
}

void World::playSound(int index)
{
    sounds[index].play();
}

void World::render(int dt)
{
    switch (currentState) {
    case WorldPlaying:
        if (Render::exists()) {
            Render& render = Render::instance();
            render.drawWorld(scene(), nullptr, dt);
            render.drawDragFeedback(input.selected(), input.hovered(), input.mode(), input.dragPoint(), moves);
            if (tutorial)
                tutorialDrawing.draw(render, *tutorial, projection(), mouseInput, dt);
            board.draw(render);
            drawCornerButtons(render, projection(), {corner.speedCentre(), corner.pauseCentre(), CornerButtons::Radius,
                                                     gameSpeed.factor(), corner.visibility()});
        }
        break;
    case WorldWon: {
        const Settings& record = settings();
        // Winning the last level leads to GameOverId only if firstUnfinished() names that level as
        // well; otherwise the player is sent on like after any other win.
        if (currentLevel == LevelCount - 1 && record.firstUnfinished() == LevelCount - 1) {
            handOver(GameOverId, dt);
        } else {
            // The following level is taken only if it is unlocked: after level 5 with unlocked at
            // 5, 6 is past it and firstUnfinished() decides.
            upcomingLevel = currentLevel + 1 > record.unlocked ? record.firstUnfinished() : currentLevel + 1;
            handOver(LevelCompletedId, dt);
        }
        break;
    }
    case WorldLost:
        // enter() will start the same level again.
        upcomingLevel = currentLevel;
        handOver(LevelFailedId, dt);
        break;
    case WorldPaused:
        handOver(PauseId, dt);
        break;
    default:
        break;
    }
}

// Draws the last frame into the snapshot the overlay blurs, switches to the overlay at once
// and lets it draw over the snapshot in this same frame.
void World::handOver(int overlay, int dt)
{
    drawSnapshot(dt);
    if (!game())
        return;
    game()->switchTo(overlay, false);
    game()->stepActive(dt);
}

void World::drawSnapshot(int dt)
{
    if (Render::exists()) {
        Render& render = Render::instance();
        render.drawWorld(scene(), &render.snapshotForDrawing(), dt);
    }
}

WorldScene World::scene()
{
    // The scene points at the world's own title and ripples instead of copying them, so it must
    // not outlive the world.
    WorldScene frame;
    frame.camera = cameraView.centre;
    frame.zoom = cameraView.zoom;
    frame.rotation = rotationAngle;
    frame.forestar = forestarValues;
    frame.title = &titleText;
    frame.titleColor = titleColorValue;
    frame.ripples = &rippleList;
    return frame;
}

void World::selectLevel(int level)
{
    // Set before the chapter change, because enter() reads it to know which level to start.
    upcomingLevel = level;
    if (game())
        game()->changeChapter(this, true);
    // A level chosen while another was paused must not look like a resume to enter(), which would
    // then skip startLevel().
    currentState = WorldPlaying;
}

void World::playFirstUnfinished()
{
    selectLevel(settings().firstUnfinished());
}

bool World::startLevel(int level)
{
    settings();
    if (MusicPlayer::exists())
        MusicPlayer::instance().playTrack(-1);
    simulation.setPlayerProduction(playerProduction(Options::instance().difficulty));
    if (!loadLevel("level." + std::to_string(level)))
        return false;
    // Reached only after a successful load, so a failed one leaves the index, speed and title as
    // they were.
    currentLevel = level;
    gameSpeed.reset();
    titleText = "LEVEL " + std::to_string(level + 1);
    titleColorValue = TitleStartColor;
    // Made after the load, since clearLevel() inside it discards any tutorial.
    if (level == 0)
        tutorial = std::make_unique<Hints>(*this);
    board.startLevel(level);
    playSound(0);
    return true;
}

bool World::loadLevel(const std::string& name)
{
    const std::string entry = "assets/levels/" + name;
    // A level source replaces the archive altogether: if it fails, the archive is not tried.
    if (levelSource) {
        std::string text;
        return levelSource(entry, text) && loadLevelText(text.c_str());
    }
    AssetArchive* archive = AssetArchive::instance();
    if (!archive)
        return false;
    AssetData file = archive->readFile(entry);
    if (!file)
        return false;
    return loadLevelText(file.text());
}

bool World::loadLevelText(const char* text)
{
    // Clearing comes before the text is read, so a text the simulation refuses leaves no level
    // behind, while a file that could not be found leaves the old one in place.
    clearLevel();
    if (!simulation.loadLevelText(text, [this](const LevelStartView& view) { takeStartView(view); }))
        return false;
    const Palette palette = choices ? choices->palette : Palette::Standard;
    racePalette::paint(palette, races);
    moves = racePalette::moveColours(palette);
    // The story's lines take the races' colours as painted.
    story.begin(races);
    currentState = WorldPlaying;
    return true;
}

void World::takeStartView(const LevelStartView& view)
{
    // The level's zoom is scaled to the window's shape: 0.5 with a screenFit of 0.8 gives 0.4.
    // This replaces the default that clearLevel() has just set.
    cameraView.zoom = view.zoom * cameraView.screenFit;
    cameraView.centre = view.camera;
    rotationRate = view.rotationSpeed;
    forestarValues = view.forestar;
    setStarfield(view.starfield);
}

void World::clearLevel()
{
    // The running gesture is ended while the planets it may refer to still exist; only then does
    // the simulation drop them.
    input.reset();
    simulation.clearLevel();
    cameraView.zoom = 0.5f * cameraView.screenFit;
    rotationRate = rotationAngle = 0.0f;
    forestarValues = {0.0f, 0.0f, 0.0f, 0.0f};
    tutorial.reset();
    // No pointer into the old level may survive it.
    input.forgetLevel();
    board.forgetLevel();
}

void World::setStarfield(int count)
{
    // The count is kept without a renderer too, so starfield() answers the same when headless.
    starfieldCount = count;
    if (Render::exists())
        Render::instance().buildStarfield(count);
}

} // namespace verda
