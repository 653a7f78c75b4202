#pragma once

#include "device/SoundSource.h"
#include "play/BoardReading.h"
#include "play/Camera.h"
#include "play/GameSpeed.h"
#include "play/Gestures.h"
#include "play/HintsDrawing.h"
#include "play/LevelResults.h"
#include "play/LevelStory.h"
#include "play/CornerButtons.h"
#include "render/WorldScene.h"
#include "services/BestTimes.h"
#include "services/Chapter.h"
#include "services/Options.h"
#include "services/Settings.h"
#include "simulation/Simulation.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace verda {

class Hints;
class Planet;
class Race;
class SeenTips;

enum WorldState {
    WorldPlaying = 0,
    WorldWon = 1,
    WorldLost = 2,
    WorldPaused = 3,
};

// The chapter in which a level is played: the screen side of its simulation. It starts levels
// and plays them through the simulation, holds the camera, the player's gestures, the tutorial,
// the title and the ripples, draws the level, plays its sounds and music, records a win and
// hands over to the overlays. Works headless: without a Game, a renderer or a window.
class World : public Chapter {
public:
    static constexpr int StepMilliseconds = Simulation::StepMilliseconds;
    static constexpr int LevelCount = Settings::LevelCount;

    World();
    ~World() override;

    void resize(int width, int height) override;
    bool pointerDown(int pointer, int x, int y) override;
    bool pointerMove(int pointer, int x, int y) override;
    bool pointerUp(int pointer, int x, int y) override;
    void keyDown(int key) override;
    // The window lost the keyboard or went out of sight: a level being played pauses.
    void windowInactive() override;
    void keyUp(int key) override;
    void enter() override;
    void leave() override;
    void update(int dt) override;
    void render(int dt) override;

    // The main menu's level choice: the level starts when the fade has reached black.
    void selectLevel(int level);
    void playFirstUnfinished();
    bool startLevel(int level);
    // Reads "assets/levels/" + name from the archive and builds the level.
    bool loadLevel(const std::string& name);
    // Builds a level from its file's text; what loadLevel does once the file is read.
    bool loadLevelText(const char* text);
    void clearLevel();
    // Ends the level when the player's race or all the others are gone; true when it ended.
    bool checkOutcome();
    // One 20 ms step of the simulation.
    void simulationStep() { simulation.step(); }

    // The world point, in the frame of the turned view, under a window pixel.
    Vec2 screenToWorld(int x, int y) const;
    // The point of the level under a window pixel: the view's rotation undone.
    Vec2 levelPoint(int x, int y) const;
    // The planet under a level point: the first one it lies in, else the one whose rim is
    // nearest within the pick radius.
    Planet* pickPlanet(Vec2 point) const;
    // The move of a drag released on `to`: withdraws to's link back to `from`, or starts one
    // from `from` to `to` unless the rules refuse it (judgeLink); true when a link was started.
    bool linkPlanets(Race* race, Planet* from, Planet* to);
    // The move of a double tap: the player's tree there withdraws its links, or, having none,
    // the links feeding it.
    void onDoubleTap(Planet* planet);

    // Where level files come from: the asset archive, unless a tool or test reads them from
    // elsewhere. Answers false when the level cannot be read.
    using LevelSource = std::function<bool(const std::string& entryName, std::string& text)>;
    void setLevelSource(LevelSource source) { levelSource = std::move(source); }
    // Progress is recorded here instead of the player's own settings (tools and tests).
    void useSettings(Settings* settings) { progress = settings; }
    // Where best winning times are kept: the game gives the player's own; without, the world
    // keeps them in memory only.
    void useBestTimes(BestTimes* times) { bestTimes = times; }
    // The frames' clock (the process's millisecond clock unless a test sets its own).
    using TimeSource = uint32_t (*)();
    void setClock(TimeSource source) { frameClock = source; }
    // The clocks the computer reads: the game clock, which fast-forward speeds up, for when
    // it acts; the frames' own clock for its thinking budget, which fast-forward leaves alone.
    AIClocks opponentClocks();
    // The player's choices the levels follow (their palette); none, the standard palette, until
    // the game or a tool gives some.
    void useOptions(Options* options) { choices = options; }
    // The colours of the player's moves in the level's palette.
    const MoveColours& moveColours() const { return moves; }
    // Where the tips the player has seen are kept; without it no tip shows (tools and tests).
    void useTips(SeenTips* store) { board.useTips(store); }

    Vec2 camera() const { return cameraView.centre; }
    float zoom() const { return cameraView.zoom; }
    Camera& view() { return cameraView; }
    float rotation() const { return rotationAngle; }
    float rotationSpeed() const { return rotationRate; }
    const std::array<float, 4>& forestar() const { return forestarValues; }
    const std::string& title() const { return titleText; }
    const Color& titleColor() const { return titleColorValue; }
    std::vector<Ripple>& ripples() { return rippleList; }
    const std::vector<Ripple>& ripples() const { return rippleList; }
    Gestures& gestures() { return input; }
    const Gestures& gestures() const { return input; }
    int gestureMode() const { return input.mode(); }
    Planet* selected() const { return input.selected(); }
    Planet* hovered() const { return input.hovered(); }
    // The tutorial, only while level 0 is played.
    Hints* hints() const { return tutorial.get(); }
    // The rings, words, markers and tips drawn over the level.
    BoardReading& boardReading() { return board; }
    const Bounds& levelBounds() const { return simulation.levelBounds(); }
    int state() const { return currentState; }
    int levelIndex() const { return currentLevel; }
    int nextLevel() const { return upcomingLevel; }
    int stepRemainder() const { return simulation.stepRemainder(); }
    // Simulation steps run since the world was made, over every level.
    uint64_t stepsRun() const { return simulation.stepsRun(); }
    // How fast the level plays, and the corner's buttons: the speed's and pause.
    GameSpeed& speed() { return gameSpeed; }
    const CornerButtons& cornerButtons() const { return corner; }
    // The level that ended last: its time, best time and story.
    const LevelResults& results() const { return lastResults; }
    int starfield() const { return starfieldCount; }
    Race* player() const { return simulation.player(); }
    AI& ai() { return simulation.ai(); }

    void setCamera(Vec2 camera) { cameraView.centre = camera; }
    void setZoom(float zoom) { cameraView.zoom = zoom; }
    void setRotationSpeed(float speed) { rotationRate = speed; }
    void setForestar(const std::array<float, 4>& forestar) { forestarValues = forestar; }
    void setStarfield(int count);
    void setState(int state) { currentState = state; }

    // What the renderer needs of this chapter to draw a frame of the level.
    WorldScene scene();
    // Draws the level as it stands into the renderer's snapshot, which the overlays show.
    void drawSnapshot(int dt);

private:
    Settings& settings() const;
    BestTimes& records() { return bestTimes ? *bestTimes : unsavedBestTimes; }
    // The level's start view, as the simulation hands it over while the level is built.
    void takeStartView(const LevelStartView& view);
    // After the simulation's steps of a round of game time (total as Simulation::advance
    // gives it): the story, the tutorial, the view's turn, the title's fade and the outcome.
    void followGameTime(int total);
    void advanceRotation(int total);
    // Game time played of the level, in milliseconds: its steps so far.
    uint32_t levelMilliseconds() const
    {
        return static_cast<uint32_t>(simulation.levelSteps()) * static_cast<uint32_t>(StepMilliseconds);
    }
    // The level ended: its time and story kept for the results screen, a win's time offered
    // to the best times.
    void keepResults(bool won);
    // A press of pointer 0 one of the corner's buttons takes; its release is the button's too.
    bool pressCornerButton(int x, int y);
    void handOver(int overlay, int dt);
    void playSound(int index);
    // An expanding ring where the player acted.
    void addRipple(Vec2 point) { rippleList.push_back({point.x, point.y, 0.0f}); }

    Simulation simulation;
    Camera cameraView;
    SoundSource sounds[3]; // startLevel, levelComplete, gameOver
    // The player's gesture in progress.
    Gestures input{*this};
    BoardReading board{*this};
    float rotationRate = 0.0f;
    float rotationAngle = 0.0f;
    std::array<float, 4> forestarValues{};
    std::string titleText;
    int currentState = WorldPlaying;
    Color titleColorValue{1.0f, 0.25f, 0.0f, 1.0f};
    int currentLevel = -1;
    int upcomingLevel = 0;
    std::unique_ptr<Hints> tutorial;
    HintsDrawing tutorialDrawing;
    std::vector<Ripple> rippleList;
    int starfieldCount = 100;
    Settings* progress = nullptr;
    Options* choices = nullptr;
    MoveColours moves;
    LevelSource levelSource;
    // Fast-forward, its button, and what the results screen shows (WorldPace.cpp).
    TimeSource frameClock;
    GameSpeed gameSpeed;
    CornerButtons corner;
    bool cornerButtonPressed = false;
    LevelStory story;
    LevelResults lastResults;
    BestTimes* bestTimes = nullptr;
    BestTimes unsavedBestTimes{std::string()};
};

} // namespace verda
