#pragma once

#include "core/Vec2.h"
#include "world/ai/AI.h"
#include "world/Geometry.h"

#include <array>
#include <cstdint>
#include <functional>

namespace verda {

class Race;

// How a level stands: still being played, won, or lost.
enum class LevelResult {
    Undecided,
    Won,
    Lost,
};

// How a level is first seen, from its file's level-wide values: the zoom brought into
// 0.1 .. 2 and the camera into the level's bounds.
struct LevelStartView {
    float zoom = 0.5f;
    Vec2 camera;
    float rotationSpeed = 0.0f;
    std::array<float, 4> forestar{};
    int starfield = 100;
};

// The rules of the level being played, without a screen or a sound: builds a level from its
// file into the process-wide lists, runs it in fixed 20 ms steps with the computer opponent,
// and tells when it is won or lost. The World chapter plays a level through it; the designers'
// tools and the tests run it headless.
class Simulation {
public:
    static constexpr int StepMilliseconds = 20;

    Simulation() = default;
    // The last level goes with the simulation, so that nothing of it outlives the lists' owner.
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Told the level's start view once its objects are built, before its central star and
    // reach tables are made, also when the file did not parse. The World chapter takes its view
    // there and has the background stars scattered, whose random draws come between those of
    // the objects and the central star's.
    using StartViewTaker = std::function<void(const LevelStartView&)>;
    // The player's race produces `factor` times the wood its level gives it in every level
    // loaded from now on (its `grow` multiplied before the races are made, so the computer's
    // players, which copy the races, see the same); 1, as the level is written, until set.
    // The difficulty the player chose, and the designers' handicap of the computer playing
    // the player's race.
    void setPlayerProduction(float factor) { playerProduction = factor; }
    // Builds a level from its file's text in place of the level before. False when the text
    // does not parse: what was read before the fault is built all the same, not to be played,
    // and the start view holds the level-wide values read.
    bool loadLevelText(const char* text, const StartViewTaker& takeStartView = {});
    // Stops the opponent's searches and empties the process-wide lists.
    void clearLevel();

    // A frame's share of the simulation: as many steps as dt and the remainder carried in
    // hold, then, when any ran, the opponent's tick and the worms' moves. Returns the frame's
    // total (dt and the remainder carried in) when a step ran, else 0.
    int advance(int dt);
    // One 20 ms step: every tree produces, every planet shares out its room and grows its
    // trees, severed pieces retract.
    void step();
    // Lost when the player's race has no tree (tested first), won when no other race has one;
    // undecided without a player race.
    LevelResult result() const;

    const Bounds& levelBounds() const { return bounds; }
    const LevelStartView& startView() const { return start; }
    // The player's race: the level's first.
    Race* player() const { return playerRace; }
    int stepRemainder() const { return remainder; }
    // The steps run since the level was built, and since the simulation was made.
    uint64_t levelSteps() const { return stepsThisLevel; }
    uint64_t stepsRun() const { return allSteps; }
    AI& ai() { return opponent; }

private:
    Bounds bounds;
    LevelStartView start;
    Race* playerRace = nullptr;
    int remainder = 0;
    uint64_t stepsThisLevel = 0;
    uint64_t allSteps = 0;
    float playerProduction = 1.0f;
    AI opponent;
};

} // namespace verda
