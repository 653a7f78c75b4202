#pragma once

#include "LevelPlayout.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace verda {

// The handicaps a level is tried at, largest first: the share of its production race 0 goes
// without (it makes 1 - h times the wood its level gives it). The last step is the level as
// written.
inline constexpr double HandicapLadder[] = {0.6, 0.5, 0.4, 0.3, 0.25, 0.2, 0.15, 0.1, 0.05, 0.0};
inline constexpr int RatingSteps = static_cast<int>(sizeof HandicapLadder / sizeof HandicapLadder[0]);

// The seeds every handicap is played with, the game's own first; a handicap is won when most
// of them win.
inline constexpr uint32_t RatingSeeds[] = {RandStart, 2, 3};
inline constexpr int RatingSeedCount = static_cast<int>(sizeof RatingSeeds / sizeof RatingSeeds[0]);
inline constexpr int RatingMajority = RatingSeedCount / 2 + 1;

// Every rating run: race 0 at the default depth, held to a person's pace of a move every 3 s
// of game time, deterministic, at most 20 game minutes.
inline constexpr uint32_t RatingPaceMilliseconds = 3000;
inline constexpr uint32_t RatingLimitMilliseconds = 20 * 60 * 1000;

// How one run, at a step of the ladder and a seed, played out.
struct Trial {
    int step = 0;
    uint32_t seed = RandStart;
    int end = PlayoutUnreadable;
    uint32_t gameMilliseconds = 0;

    bool won() const { return end == PlayoutWon; }
};

// A level's rating, its margin: the largest handicap of the ladder at which race 0 wins with
// most of the seeds.
struct LevelRating {
    std::string level;
    std::string error;         // why the level could not be read or played; empty when it was
    std::vector<Trial> trials; // every run, in the order played
    int step = -1;             // the ladder step won at; -1 when won at none (unrated)
    uint32_t seed = RandStart; // the first seed that won at that step: the suite plays it

    bool readable() const { return error.empty(); }
    bool rated() const { return step >= 0; }
    double margin() const { return HandicapLadder[step]; }
    // The margin of a player whose race makes `production` times the wood its level gives it
    // (a difficulty): the handicap h at which production × (1 - h) is what race 0 made at the
    // margin. Below 0 when such a player must play better than the computer at h = 0.
    double marginWith(double production) const { return 1.0 - (1.0 - margin()) / production; }
    // The run at that step with that seed.
    const Trial* ratedTrial() const;
    // Race 0 won the level as written (the last step) with the game's own seed: the proof
    // that a person can win it.
    bool proven() const;
    // No seed won at a handicap and lost at a smaller one, among the runs played: what the
    // scan takes for granted when it stops at the first handicap won.
    bool monotone() const;
};

// Plays the level once at a step of the ladder with a seed and tells how it ended.
using TrialPlay = std::function<Trial(int step, uint32_t seed)>;

// Tries the ladder from the largest handicap down, each step's seeds in order until most of
// them have won or most have lost, and stops at the first step won; then plays the level as
// written with the game's own seed, the proof, unless that run was among them. An unreadable
// run ends the scan with its error.
LevelRating scanLadder(const std::string& level, const TrialPlay& play);

// Rates a level's text with verda-sim's playout, each run what `--player-pace 3
// --player-handicap H --seed N --deterministic` gives. `tried` hears of each run as it ends,
// with its wall time.
LevelRating rateLevel(const std::string& level, const std::string& text,
                      const std::function<void(const Trial&, double wallSeconds)>& tried = {});

} // namespace verda
