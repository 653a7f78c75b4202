#pragma once

#include "core/Random.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace verda {

// How a level played out for one race.
struct RaceOutcome {
    int race = 0;
    float size = 0.0f; // total size of its trees
    int trees = 0;
    int links = 0; // growing or connected
};

enum PlayoutEnd {
    PlayoutUnreadable = 0, // the level could not be read or parsed
    PlayoutWon = 1,        // the player's race alone is left
    PlayoutLost = 2,       // the player's race is gone
    PlayoutTimeUp = 3,     // the game-time limit came first
    PlayoutStopped = 4,    // the wall-clock limit came first
};

// The result of one level.
struct LevelOutcome {
    std::string level; // its number, or its file
    int end = PlayoutUnreadable;
    std::string error; // why it could not be played
    int winner = -1;   // the only race left with trees, or -1
    uint32_t gameMilliseconds = 0;
    std::vector<RaceOutcome> races;
    double playerHandicap = 0.0;          // of the player's race's production, taken away
    uint32_t seed = 0;                    // where the random sequence started
    uint32_t playerPaceMilliseconds = 0;  // the pace the player's race was held to; 0 for none
    std::vector<uint32_t> playerMoves;    // game times of the player's race's moves other than waiting
    std::size_t decisions = 0;
    double medianMilliseconds = 0.0; // of the computer's decisions, wall time
    double maxMilliseconds = 0.0;
};

struct PlayoutSettings {
    uint32_t limitMilliseconds = 20 * 60 * 1000;
    bool deterministic = false;
    int playerDepth = 3;
    // Threads a deterministic search may use; the results are the same with any number.
    int threads = 1;
    // The least game time between two moves of the player's race other than waiting; 0 for none.
    uint32_t playerPaceMilliseconds = 0;
    // The share of its production the player's race goes without, 0 <= h < 1: it makes
    // 1 - h times the wood its level gives it.
    double playerHandicap = 0.0;
    // Where the game's random sequence starts: start trees' directions, branches and every
    // other random choice differ from one start to another, and repeat for the same one.
    uint32_t seed = RandStart;
    // Wall time after which the level is stopped wherever it is, a search cut short; 0 for none.
    uint32_t wallLimitMilliseconds = 0;
    // Told every progressEveryMilliseconds of wall time how far the level has got, from a
    // thread of its own, so that it is heard of while a long search runs.
    std::function<void(uint32_t gameMilliseconds, uint32_t wallMilliseconds)> progress;
    uint32_t progressEveryMilliseconds = 250;
};

// Plays a level's text out headless with the computer playing every race, the player's
// race through a player of its own. Each level starts the game's random sequence afresh at
// the settings' seed, so a level plays the same wherever it comes in a run.
LevelOutcome playLevel(const std::string& level, const std::string& text, const PlayoutSettings& settings);


} // namespace verda
