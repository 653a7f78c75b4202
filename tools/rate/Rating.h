#pragma once

#include "LevelPlayout.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace verda {

// The paces a level is tried at, slowest first, in game milliseconds between two moves.
inline constexpr uint32_t RatingLadder[] = {8000, 5000, 3000, 2000, 1500, 1000, 700, 500};
inline constexpr int RatingSteps = static_cast<int>(sizeof RatingLadder / sizeof RatingLadder[0]);

// Every rating run: race 0 at the default depth, deterministic, at most 20 game minutes.
inline constexpr uint32_t RatingLimitMilliseconds = 20 * 60 * 1000;

// How one pace of the ladder played out.
struct PaceTrial {
    uint32_t paceMilliseconds = 0;
    int end = PlayoutUnreadable;
    uint32_t gameMilliseconds = 0;
};

// A level's rating: the slowest pace of the ladder at which race 0 wins.
struct LevelRating {
    std::string level;
    std::string error;             // why the level could not be read or played; empty when it was
    std::vector<PaceTrial> trials; // the paces tried, in ladder order
    int step = -1;                 // the ladder step won at; -1 when won at none (unrated)

    bool readable() const { return error.empty(); }
    bool rated() const { return step >= 0; }
};

// Plays the level once at a pace (game milliseconds) and tells how it ended.
using PacePlay = std::function<PaceTrial(uint32_t paceMilliseconds)>;

// Tries the ladder from the slowest pace towards faster ones and stops at the first win; an
// unreadable run ends the scan with its error.
LevelRating scanLadder(const std::string& level, const PacePlay& play);

// Rates a level's text with verda-sim's playout, each run what `--player-pace P
// --deterministic` gives. `tried` hears of each run as it ends, with its wall time.
LevelRating rateLevel(const std::string& level, const std::string& text,
                      const std::function<void(const PaceTrial&, double wallSeconds)>& tried = {});

} // namespace verda
