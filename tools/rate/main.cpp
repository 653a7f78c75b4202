// verda-rate: rates levels by their margin, the largest handicap of a fixed ladder at which the
// computer playing the player's race at a person's pace still wins, and writes the margins as
// a Markdown table and an SVG plot, with the campaign's curve checked. For the level designers.

#include "CurveCheck.h"
#include "LevelReader.h"
#include "RateOptions.h"
#include "RatingJobs.h"
#include "RatingPlot.h"
#include "RatingTable.h"
#include "SimReport.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace verda;

namespace {

bool writeFile(const std::string& path, const std::string& contents)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    return std::fclose(file) == 0 && written;
}

// How a run ended, for the progress lines.
std::string endText(const Trial& trial)
{
    const char* word = trial.end == PlayoutWon ? "won" : trial.end == PlayoutLost ? "lost" : "no winner";
    return std::string(word) + (trial.end == PlayoutTimeUp ? " by " : " at ") + formatGameTime(trial.gameMilliseconds);
}

} // namespace

int main(int argc, char** argv)
{
    RateOptions options;
    std::string error;
    if (!parseRateOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "verda-rate: %s\n\n%s", error.c_str(), rateUsage());
        return 1;
    }
    if (options.help) {
        std::fputs(rateUsage(), stdout);
        return 0;
    }

    LevelReader reader;
    std::vector<RatingJob> jobs;
    for (const LevelChoice& choice : options.levels) {
        RatingJob job;
        job.level = choice.name();
        reader.read(choice, job.text, job.error);
        jobs.push_back(job);
    }

    // Progress on stderr, one line per run and per level; the table waits for every level.
    const auto tried = [](const std::string& level, const Trial& trial, double wallSeconds) {
        std::fprintf(stderr, "verda-rate: level %s at handicap %s, seed %u: %s (%.1f s wall)\n", level.c_str(),
                     shareText(HandicapLadder[trial.step]).c_str(), trial.seed, endText(trial).c_str(), wallSeconds);
        std::fflush(stderr);
    };
    const auto rated = [](const LevelRating& rating, const RatingCost& cost) {
        if (!rating.readable())
            return;
        const std::string result = rating.rated() ? "margin " + shareText(rating.margin()) : "unrated";
        std::fprintf(stderr, "verda-rate: level %s %s after %zu runs (%.1f s CPU, %.1f s wall)\n",
                     rating.level.c_str(), result.c_str(), rating.trials.size(), cost.cpuSeconds, cost.wallSeconds);
        std::fflush(stderr);
    };
    const std::vector<LevelRating> ratings = rateLevels(jobs, options.jobs, tried, rated);

    int status = 0;
    for (const LevelRating& rating : ratings)
        if (!rating.readable()) {
            std::fprintf(stderr, "verda-rate: %s\n", rating.error.c_str());
            status = 2;
        }
    const std::string table = formatRatingTable(ratings);
    std::fputs(table.c_str(), stdout);
    const std::vector<CurveRule> curve = checkCurve(ratings);
    if (!curve.empty())
        std::printf("\n%s", formatCurveCheck(curve).c_str());
    std::fflush(stdout);
    for (const auto& [path, contents] : {std::pair{options.tablePath, table}, std::pair{options.svgPath, plotRatingsSvg(ratings)}})
        if (!path.empty() && !writeFile(path, contents)) {
            std::fprintf(stderr, "verda-rate: cannot write %s\n", path.c_str());
            status = status == 0 ? 1 : status;
        }
    return status;
}
