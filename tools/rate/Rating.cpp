/*
 * Finds a level's rating by playing it down the handicap ladder, and answers questions about the
 * runs it kept. rateLevel wraps playLevel in a callback and hands it to scanLadder, which only
 * counts how runs ended. The runs land in the rating's trials, where findTrial picks them out by
 * step and seed for the rating's methods.
 */
#include "Rating.h"

#include <chrono>

namespace verda {

namespace {

constexpr int LastStep = RatingSteps - 1;

const Trial* findTrial(const std::vector<Trial>& trials, int step, uint32_t seed)
{
    for (const Trial& trial : trials)
        if (trial.step == step && trial.seed == seed)
            return &trial;
    return nullptr;
}

} // namespace

const Trial* LevelRating::ratedTrial() const
{
    return rated() ? findTrial(trials, step, seed) : nullptr;
}

// A proof run that was never played counts as not proven.
bool LevelRating::proven() const
{
    const Trial* proof = findTrial(trials, LastStep, RandStart);
    return proof && proof->won();
}

// Compares runs of one seed only, and a step that seed was not played at counts for nothing. Seed
// 2 winning at step 3 (0.3) and losing at step 5 (0.2) gives false.
bool LevelRating::monotone() const
{
    for (const Trial& win : trials)
        if (win.won())
            for (const Trial& loss : trials)
                if (loss.seed == win.seed && loss.step > win.step && !loss.won())
                    return false;
    return true;
}

LevelRating scanLadder(const std::string& level, const TrialPlay& play)
{
    LevelRating rating;
    rating.level = level;
    const auto run = [&](int step, uint32_t seed) {
        // Step and seed are set here whatever play filled in, since findTrial looks runs up by
        // them.
        Trial trial = play(step, seed);
        trial.step = step;
        trial.seed = seed;
        if (trial.end == PlayoutUnreadable) {
            rating.error = "level " + level + " is not a valid level file";
            rating.trials.clear();
            return false;
        }
        rating.trials.push_back(trial);
        return true;
    };
    for (int step = 0; step < RatingSteps && !rating.rated(); ++step) {
        int wins = 0;
        int losses = 0;
        uint32_t firstWin = RandStart;
        for (uint32_t seed : RatingSeeds) {
            if (!run(step, seed))
                return rating;
            if (!rating.trials.back().won())
                ++losses;
            else if (wins++ == 0)
                firstWin = seed;
            // With three seeds the majority is two: win, win stops after two runs, while loss,
            // win, win needs all three and keeps the second seed as firstWin.
            if (wins >= RatingMajority || losses >= RatingMajority)
                break;
        }
        if (wins >= RatingMajority) {
            rating.step = step;
            rating.seed = firstWin;
        }
    }
    // A scan that reached the last step has this run already, because RandStart is the first seed
    // of each step.
    if (!findTrial(rating.trials, LastStep, RandStart))
        run(LastStep, RandStart);
    return rating;
}

LevelRating rateLevel(const std::string& level, const std::string& text,
                      const std::function<void(const Trial&, double wallSeconds)>& tried)
{
    PlayoutSettings settings;
    settings.limitMilliseconds = RatingLimitMilliseconds;
    settings.deterministic = true;
    settings.playerPaceMilliseconds = RatingPaceMilliseconds;
    return scanLadder(level, [&](int step, uint32_t seed) {
        const auto start = std::chrono::steady_clock::now();
        settings.playerHandicap = HandicapLadder[step];
        settings.seed = seed;
        const LevelOutcome outcome = playLevel(level, text, settings);
        const Trial trial{step, seed, outcome.end, outcome.gameMilliseconds};
        if (tried && outcome.end != PlayoutUnreadable)
            tried(trial, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        return trial;
    });
}

} // namespace verda
