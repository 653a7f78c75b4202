#pragma once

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
};

// The result of one level.
struct LevelOutcome {
    std::string level; // its number, or its file
    int end = PlayoutUnreadable;
    std::string error; // why it could not be played
    int winner = -1;   // the only race left with trees, or -1
    uint32_t gameMilliseconds = 0;
    std::vector<RaceOutcome> races;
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
    // Told now and then how far the level has got, in game milliseconds.
    std::function<void(uint32_t gameMilliseconds)> progress;
};

// Plays a level's text out headless with the computer playing every race, the player's
// race through a player of its own. Each level starts from the game's fresh random
// sequence, so a level plays the same wherever it comes in a run.
LevelOutcome playLevel(const std::string& level, const std::string& text, const PlayoutSettings& settings);


} // namespace verda
