#pragma once

#include "Rating.h"

#include <functional>
#include <string>
#include <vector>

namespace verda {

// A level to rate: its name and text, or why it could not be read.
struct RatingJob {
    std::string level;
    std::string text;
    std::string error; // the level is not rated when this is set
};

// What a finished level cost: CPU time of its process (user + system) and wall time.
struct RatingCost {
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
};

// Rates every level, `jobs` levels at once, each in a process of its own (the game's world
// is one per process). The ratings come back in the order of the levels, whatever the jobs.
// `tried` hears of each run in the process that played it; `rated` of each level in this one.
std::vector<LevelRating> rateLevels(const std::vector<RatingJob>& levels, int jobs,
                                    const std::function<void(const std::string& level, const Trial&, double wallSeconds)>& tried,
                                    const std::function<void(const LevelRating&, const RatingCost&)>& rated);

// A rating as lines of text for the pipe from a rating process, and back.
std::string encodeRating(const LevelRating& rating);
LevelRating decodeRating(const std::string& level, const std::string& text);

} // namespace verda
