/*
 * Finds the slowest ladder pace that wins a level by playing the level afresh at one pace after
 * another. scanLadder holds the stopping rules and receives the playout as a function, which
 * rateLevel supplies by running playLevel with a fixed time limit in deterministic mode.
 */
#include "Rating.h"

#include <chrono>

namespace verda {

LevelRating scanLadder(const std::string& level, const PacePlay& play)
{
    LevelRating rating;
    rating.level = level;
    for (int step = 0; step < RatingSteps; ++step) {
        PaceTrial trial = play(RatingLadder[step]);
        trial.paceMilliseconds = RatingLadder[step];
        if (trial.end == PlayoutUnreadable) {
            rating.error = "level " + level + " is not a valid level file";
            // Trials already gathered are dropped, so a rating with an error from here carries
            // none.
            rating.trials.clear();
            return rating;
        }
        rating.trials.push_back(trial);
        if (trial.end == PlayoutWon) {
            rating.step = step;
            break;
        }
    }
    return rating;
}

LevelRating rateLevel(const std::string& level, const std::string& text,
                      const std::function<void(const PaceTrial&, double wallSeconds)>& tried)
{
    PlayoutSettings settings;
    settings.limitMilliseconds = RatingLimitMilliseconds;
    settings.deterministic = true;
    return scanLadder(level, [&](uint32_t pace) {
        const auto start = std::chrono::steady_clock::now();
        // The settings are shared by all runs of the scan; only the pace changes.
        settings.playerPaceMilliseconds = pace;
        const LevelOutcome outcome = playLevel(level, text, settings);
        const PaceTrial trial{pace, outcome.end, outcome.gameMilliseconds};
        if (tried && outcome.end != PlayoutUnreadable)
            tried(trial, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        return trial;
    });
}

} // namespace verda
