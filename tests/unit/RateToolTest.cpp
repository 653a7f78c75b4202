// verda-rate, the designers' level rating: its command line, the scan of the handicap ladder,
// the table and the plot it writes, the campaign's curve, and the built tool run on fixture
// levels.

#include "CurveCheck.h"
#include "FileContents.h"
#include "RateOptions.h"
#include "Rating.h"
#include "RatingJobs.h"
#include "RatingPlot.h"
#include "RatingTable.h"
#include "TemporaryFolder.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace verda {
namespace {

struct RateOptionCase {
    std::vector<std::string> arguments;
    bool accepted;
    std::vector<std::string> levels; // expected level names when accepted; empty for all 50
    int jobs;                        // expected jobs when accepted
};

TEST(RateOptions, LevelsAndOptionsAreReadOrRefused)
{
    const RateOptionCase cases[] = {
        {{"3", "5-7", "maps/x-1.level"}, true, {"3", "5", "6", "7", "maps/x-1.level"}, 1},
        {{"--jobs", "2", "49"}, true, {"49"}, 2},
        {{"-j", "64"}, true, {}, 64},
        {{"--svg", "out.svg", "--table", "out.md", "0"}, true, {"0"}, 1},
        {{"--jobs"}, false, {}, 0},
        {{"--jobs", "0"}, false, {}, 0},
        {{"--jobs", "65"}, false, {}, 0},
        {{"--jobs", "-1"}, false, {}, 0},
        {{"--jobs", "2x"}, false, {}, 0},
        {{"--jobs", ""}, false, {}, 0},
        {{"--svg"}, false, {}, 0},
        {{"--table", ""}, false, {}, 0},
        {{"50"}, false, {}, 0},
        {{"7-5"}, false, {}, 0},
        // The measure is fixed: its time limit, depth, pace, handicaps and seeds are not options.
        {{"--minutes", "5"}, false, {}, 0},
        {{"--player-pace", "2"}, false, {}, 0},
        {{"--player-depth", "4"}, false, {}, 0},
        {{"--player-handicap", "0.1"}, false, {}, 0},
        {{"--seed", "2"}, false, {}, 0},
    };
    for (const RateOptionCase& k : cases) {
        RateOptions options;
        std::string error;
        const bool accepted = parseRateOptions(k.arguments, options, error);
        EXPECT_EQ(accepted, k.accepted) << k.arguments.front() << ": " << error;
        if (!accepted) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        expectChosenLevels(options.levels, k.levels);
        EXPECT_EQ(options.jobs, k.jobs);
    }

    RateOptions files;
    std::string error;
    ASSERT_TRUE(parseRateOptions({"--svg", "a.svg", "--table", "b.md"}, files, error)) << error;
    EXPECT_EQ(files.svgPath, "a.svg");
    EXPECT_EQ(files.tablePath, "b.md");
}

// How each run of a made-up level ends, by handicap step and seed; a run not listed is lost.
using Ends = std::map<std::pair<int, uint32_t>, int>;

struct ScanCase {
    const char* name;
    Ends ends;
    int step;                                         // expected rating step, -1 for unrated
    uint32_t seed;                                    // expected seed of the rating
    std::vector<std::pair<int, uint32_t>> runs;       // expected runs, in order
    bool proven;
    bool monotone;
};

constexpr int W = PlayoutWon;
constexpr int T = PlayoutTimeUp;
constexpr int Last = RatingSteps - 1;

// The ladder is tried from the largest handicap down, each step's seeds until most have won
// or most have lost, up to the first step won and no further; the level as written is then
// played with the game's own seed unless it was already.
TEST(RatingScan, StopsAtTheFirstHandicapMostSeedsWin)
{
    const ScanCase cases[] = {
        {"won at once: two wins decide", {{{0, 1}, W}, {{0, 2}, W}, {{Last, 1}, W}}, 0, 1, {{0, 1}, {0, 2}, {Last, 1}}, true, true},
        {"a step lost by two seeds is not played a third time",
         {{{1, 1}, W}, {{1, 2}, W}, {{Last, 1}, W}}, 1, 1, {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {Last, 1}}, true, true},
        {"a split step takes the third seed, which names the rating's seed when the first lost",
         {{{0, 2}, W}, {{0, 3}, W}, {{Last, 1}, W}}, 0, 2, {{0, 1}, {0, 2}, {0, 3}, {Last, 1}}, true, true},
        {"one win of three does not rate, nor a draw by time",
         {{{0, 1}, W}, {{0, 2}, T}, {{1, 2}, W}, {{1, 3}, W}, {{Last, 1}, W}}, 1, 2,
         {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {1, 3}, {Last, 1}}, true, false},
        {"rated at 0: the proof is one of the runs",
         {{{Last, 1}, W}, {{Last, 2}, W}}, Last, 1,
         {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 1}, {4, 2}, {5, 1}, {5, 2}, {6, 1}, {6, 2},
          {7, 1}, {7, 2}, {8, 1}, {8, 2}, {Last, 1}, {Last, 2}}, true, true},
        {"rated at 0 by seeds 2 and 3 is rated but not proven",
         {{{Last, 2}, W}, {{Last, 3}, W}}, Last, 2,
         {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 1}, {4, 2}, {5, 1}, {5, 2}, {6, 1}, {6, 2},
          {7, 1}, {7, 2}, {8, 1}, {8, 2}, {Last, 1}, {Last, 2}, {Last, 3}}, false, true},
        {"won at a handicap but lost as written is not monotone, and not proven",
         {{{2, 1}, W}, {{2, 2}, W}}, 2, 1, {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {Last, 1}}, false, false},
        {"unrated",
         {}, -1, RandStart,
         {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 1}, {4, 2}, {5, 1}, {5, 2}, {6, 1}, {6, 2},
          {7, 1}, {7, 2}, {8, 1}, {8, 2}, {Last, 1}, {Last, 2}}, false, true},
    };
    for (const ScanCase& k : cases) {
        std::vector<std::pair<int, uint32_t>> asked;
        const LevelRating rating = scanLadder("7", [&](int step, uint32_t seed) {
            asked.emplace_back(step, seed);
            const auto found = k.ends.find({step, seed});
            const int end = found == k.ends.end() ? int(PlayoutLost) : found->second;
            return Trial{step, seed, end, 1000u * static_cast<uint32_t>(step) + seed};
        });
        EXPECT_EQ(asked, k.runs) << k.name;
        EXPECT_EQ(rating.step, k.step) << k.name;
        EXPECT_EQ(rating.rated(), k.step >= 0) << k.name;
        EXPECT_EQ(rating.seed, k.seed) << k.name;
        EXPECT_EQ(rating.proven(), k.proven) << k.name;
        EXPECT_EQ(rating.monotone(), k.monotone) << k.name;
        EXPECT_TRUE(rating.readable()) << k.name;
        ASSERT_EQ(rating.trials.size(), k.runs.size()) << k.name;
        for (std::size_t i = 0; i < k.runs.size(); ++i) {
            EXPECT_EQ(rating.trials[i].step, k.runs[i].first) << k.name;
            EXPECT_EQ(rating.trials[i].seed, k.runs[i].second) << k.name;
            EXPECT_EQ(rating.trials[i].gameMilliseconds, 1000u * k.runs[i].first + k.runs[i].second) << k.name;
        }
        if (rating.rated()) {
            ASSERT_NE(rating.ratedTrial(), nullptr) << k.name;
            EXPECT_TRUE(rating.ratedTrial()->won()) << k.name;
        }
    }

    int runs = 0;
    const LevelRating broken = scanLadder("x.level", [&](int step, uint32_t seed) {
        ++runs;
        return Trial{step, seed, PlayoutUnreadable, 0};
    });
    EXPECT_EQ(runs, 1) << "a level that cannot be played is not tried again";
    EXPECT_FALSE(broken.readable());
    EXPECT_FALSE(broken.rated());
    EXPECT_NE(broken.error.find("x.level"), std::string::npos);
}

// A made-up rating from its runs, in the order given, rated at `step` with `seed`.
LevelRating madeUpRating(const std::string& level, std::vector<Trial> trials, int step, uint32_t seed = RandStart)
{
    LevelRating rating;
    rating.level = level;
    rating.trials = std::move(trials);
    rating.step = step;
    rating.seed = seed;
    return rating;
}

// Made-up ratings: level 0 won at once, level 1 at 0.1 by seeds 2 and 3, level 2 at no
// handicap, level 3 rated at 0 without the proof, and a level that could not be read.
std::vector<LevelRating> madeUpRatings()
{
    const int L = PlayoutLost;
    std::vector<LevelRating> ratings{
        madeUpRating("0", {{0, 1, W, 60000}, {0, 2, W, 61000}, {Last, 1, W, 30000}}, 0),
        madeUpRating("1", {{6, 1, W, 62000}, {6, 2, L, 63000}, {6, 3, T, 1200000}, {7, 1, L, 64000}, {7, 2, W, 65000},
                           {7, 3, W, 66000}, {Last, 1, W, 67000}},
                     7, 2),
        madeUpRating("2", {{Last, 1, L, 68000}, {Last, 2, L, 69000}}, -1),
        madeUpRating("3", {{Last, 1, L, 70000}, {Last, 2, W, 71000}, {Last, 3, W, 72000}}, Last, 2),
    };
    LevelRating unreadable;
    unreadable.level = "odd|name.level";
    unreadable.error = "level odd|name.level cannot be read: No such file or directory";
    ratings.push_back(unreadable);
    return ratings;
}

// The margins on the other difficulties follow from the one measured: a player making f
// times the wood wins where f × (1 − h) reaches what race 0 made at its margin.
TEST(RatingTable, OneRowPerLevelWithItsMarginOnEachDifficulty)
{
    const std::string table = formatRatingTable(madeUpRatings());
    EXPECT_EQ(table,
              "| Level | Relaxed | Normal | Hard | Seed | Won at | Proof | Monotone | Handicaps tried |\n"
              "|---|---:|---:|---:|---:|---:|---|---|---|\n"
              "| 0 | 0.68 | 0.60 | 0.53 | 1 | 1:00.0 | won | yes | 0.6: won 1:00.0, won 1:01.0; 0: won 0:30.0 |\n"
              "| 1 | 0.28 | 0.10 | −0.06 | 2 | 1:05.0 | won | **no** | 0.15: won 1:02.0, lost 1:03.0, no winner by "
              "20:00.0; 0.1: lost 1:04.0, won 1:05.0, won 1:06.0; 0: won 1:07.0 |\n"
              "| 2 | – | **unrated** | – | – | – | **not won** | yes | 0: lost 1:08.0, lost 1:09.0 |\n"
              "| 3 | 0.20 | 0 | −0.18 | 2 | 1:11.0 | **not won** | yes | 0: lost 1:10.0, won 1:11.0, won 1:12.0 |\n"
              "| odd\\|name.level | unreadable | | | | | | | level odd\\|name.level cannot be read: No such file or "
              "directory |\n");
    for (const LevelRating& rating : madeUpRatings()) {
        if (rating.rated()) {
            EXPECT_NEAR(rating.marginWith(1.0), rating.margin(), 1e-12) << "Normal is the margin measured";
        }
    }
}

// A rating goes through the pipe from its process unchanged; a process that stopped before
// the end of its report leaves the level with an error rather than a rating.
TEST(RatingJobs, RatingsCrossThePipeWhole)
{
    for (const LevelRating& rating : madeUpRatings()) {
        const LevelRating back = decodeRating(rating.level, encodeRating(rating));
        EXPECT_EQ(formatRatingTable({back}), formatRatingTable({rating})) << rating.level;
        EXPECT_EQ(back.step, rating.step) << rating.level;
        EXPECT_EQ(back.seed, rating.seed) << rating.level;
    }
    const LevelRating won = madeUpRatings()[1];
    std::string cut = encodeRating(won);
    cut.erase(cut.find("end\n"));
    const LevelRating broken = decodeRating("1", cut);
    EXPECT_FALSE(broken.readable());
    EXPECT_FALSE(broken.rated());
    EXPECT_NE(broken.error.find("ended early"), std::string::npos) << broken.error;
}

// A made-up campaign whose margins fall a ladder step every five or six levels, from 0.6 at
// the tutorial to 0.05 at the end (step = level × 9 / 50): every rule of the curve holds.
std::vector<LevelRating> madeUpCampaign()
{
    std::vector<LevelRating> campaign;
    for (int level = 0; level < 50; ++level) {
        const int step = level * 9 / 50;
        campaign.push_back(madeUpRating(std::to_string(level), {{step, 1, W, 60000}, {step, 2, W, 60000},
                                                               {Last, 1, W, 60000}}, step));
    }
    return campaign;
}

struct CurveCase {
    const char* name;
    std::map<int, int> steps;                    // levels rated at another step; -1 unrated
    std::vector<int> unproven;                   // levels lost as written
    std::vector<std::vector<std::string>> faults; // expected, rule by rule
};

// Each rule of the curve finds the levels that break it, and only those.
TEST(CurveCheck, EachRuleNamesTheLevelsThatBreakIt)
{
    using F = std::vector<std::string>;
    const CurveCase cases[] = {
        {"a curve that holds", {}, {}, {F{}, F{}, F{}, F{}, F{}, F{}}},
        {"a tutorial that forgives too little", {{0, 2}}, {}, {F{"level 0: 0.4"}, F{}, F{}, F{}, F{"levels 0-9: 0.4 to 0.5"}, F{}}},
        {"an early level too hard", {{5, 4}}, {}, {F{}, F{"level 5: 0.25"}, F{}, F{"level 5: 0.25"}, F{"levels 5-14: 0.25 to 0.4"}, F{}}},
        {"the last level at no margin", {{49, Last}}, {}, {F{}, F{}, F{"level 49: 0"}, F{}, F{}, F{}}},
        {"a late level too forgiving", {{44, 6}}, {}, {F{}, F{}, F{"level 44: 0.15"}, F{}, F{"levels 35-44: 0.15 to 0.15"}, F{}}},
        {"three steps above both neighbours is a cliff", {{25, 7}}, {}, {F{}, F{}, F{}, F{"level 25: 0.1"}, F{"levels 25-34: 0.1 to 0.15"}, F{}}},
        {"two steps is not", {{25, 6}}, {}, {F{}, F{}, F{}, F{}, F{"levels 25-34: 0.15 to 0.15"}, F{}}},
        {"an unrated level", {{30, -1}}, {30}, {F{}, F{}, F{}, F{"level 30: unrated"}, F{"levels 30-39: unrated to 0.1"}, F{"level 30"}}},
        {"a level won with a handicap and lost without", {}, {12}, {F{}, F{}, F{}, F{}, F{}, F{"level 12"}}},
        {"ten levels that do not rise", {{10, 2}, {11, 2}, {13, 2}, {14, 2}, {15, 2}, {16, 2}, {17, 2}, {18, 2}, {19, 2}}, {},
         {F{}, F{}, F{}, F{}, F{"levels 10-19: 0.4 to 0.4"}, F{}}},
    };
    for (const CurveCase& k : cases) {
        std::vector<LevelRating> campaign = madeUpCampaign();
        for (const auto& [level, step] : k.steps) {
            campaign[level].step = step;
            if (step >= 0)
                campaign[level].trials = {{step, 1, W, 60000}, {step, 2, W, 60000}, {Last, 1, W, 60000}};
        }
        for (int level : k.unproven)
            campaign[level].trials.back().end = PlayoutLost;
        const std::vector<CurveRule> rules = checkCurve(campaign);
        ASSERT_EQ(rules.size(), k.faults.size()) << k.name;
        for (std::size_t i = 0; i < rules.size(); ++i)
            EXPECT_EQ(rules[i].faults, k.faults[i]) << k.name << ": " << rules[i].rule;
        const std::string text = formatCurveCheck(rules);
        EXPECT_EQ(text.find("fails") == std::string::npos, k.steps.empty() && k.unproven.empty()) << k.name << "\n" << text;
    }

    std::vector<LevelRating> campaign = madeUpCampaign();
    EXPECT_NE(formatCurveCheck(checkCurve(campaign)).find("curve: the tutorial (level 0) has a margin of at least 0.5: holds\n"),
              std::string::npos);
    campaign.pop_back();
    EXPECT_TRUE(checkCurve(campaign).empty()) << "not the whole campaign";
    campaign = madeUpCampaign();
    campaign[3].level = "maps/3.level";
    EXPECT_TRUE(checkCurve(campaign).empty()) << "not the campaign's levels";
    campaign = madeUpCampaign();
    campaign[3].error = "level 3 cannot be read";
    EXPECT_TRUE(checkCurve(campaign).empty()) << "a level missing";
}

struct SvgPoint {
    std::string kind;
    double x;
    double y;
};

std::vector<SvgPoint> circles(const std::string& svg)
{
    static const std::regex circle(R"re(<circle class="(\w+)" cx="([0-9.]+)" cy="([0-9.]+)")re");
    std::vector<SvgPoint> points;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), circle); it != std::sregex_iterator(); ++it)
        points.push_back({(*it)[1].str(), std::stod((*it)[2].str()), std::stod((*it)[3].str())});
    return points;
}

// The plot's shape: a point per readable level from left to right, higher for a smaller
// margin, the unrated level on the row above handicap 0; one gridline and label per step,
// rising up the ladder; the line broken where a level is unrated.
TEST(RatingPlot, PointsRiseWithTheLadderStep)
{
    const std::vector<LevelRating> ratings = madeUpRatings();
    const std::string svg = plotRatingsSvg(ratings);
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_EQ(svg, plotRatingsSvg(ratings)) << "the same ratings give the same bytes";

    const std::vector<SvgPoint> points = circles(svg);
    ASSERT_EQ(points.size(), 4u) << "the unreadable level has no point\n" << svg;
    EXPECT_EQ(points[0].kind, "rated");
    EXPECT_EQ(points[1].kind, "rated");
    EXPECT_EQ(points[2].kind, "unrated");
    EXPECT_EQ(points[3].kind, "rated");
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_GT(points[i].x, points[i - 1].x) << "levels in the order given";
    EXPECT_LT(points[1].y, points[0].y) << "0.1 plots above 0.6";
    EXPECT_LT(points[3].y, points[1].y) << "0 plots above 0.1";
    EXPECT_LT(points[2].y, points[3].y) << "unrated plots above handicap 0";

    static const std::regex grid(R"re(<line x1="[0-9.]+" y1="([0-9.]+)" x2="[0-9.]+" y2="[0-9.]+" class="grid[^"]*")re");
    static const std::regex label(R"re(<text x="[0-9.]+" y="([0-9.]+)" class="step" text-anchor="end">([^<]*)</text>)re");
    std::vector<double> gridYs;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), grid); it != std::sregex_iterator(); ++it)
        gridYs.push_back(std::stod((*it)[1].str()));
    std::vector<std::string> labels;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label); it != std::sregex_iterator(); ++it)
        labels.push_back((*it)[2].str());
    EXPECT_EQ(labels, (std::vector<std::string>{"0.6", "0.5", "0.4", "0.3", "0.25", "0.2", "0.15", "0.1", "0.05", "0",
                                                "unrated"}));
    ASSERT_EQ(gridYs.size(), 11u);
    for (std::size_t i = 1; i < gridYs.size(); ++i)
        EXPECT_LT(gridYs[i], gridYs[i - 1]) << "step " << i << " lies above step " << i - 1;
    EXPECT_EQ(gridYs[0], points[0].y) << "a point sits on its step's gridline";
    EXPECT_EQ(gridYs[10], points[2].y);

    EXPECT_NE(svg.find(">Level</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Margin, smaller is harder</text>"), std::string::npos);
    static const std::regex curve("<polyline class=\"curve\"");
    EXPECT_EQ(std::distance(std::sregex_iterator(svg.begin(), svg.end(), curve), std::sregex_iterator()), 1)
        << "levels 0 and 1 are joined; level 3 stands alone after the unrated level";
}

class RateTool : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.empty()); }
    static std::string level(const std::string& name) { return std::string(VERDA_FIXTURES) + "/levels/" + name; }

    test::TemporaryFolder scratch{"rate-test"};
    const std::string folder = scratch.path();
};

// The end verda-sim prints for a level played as a rating plays it, at a handicap with a seed
// ("won 1:09.9", "lost 2:16.3").
std::string simEnd(const std::string& level, const std::string& handicap, const std::string& seed)
{
    const test::ProcessResult run = runTool(
        "verda-sim", {level, "--player-pace", "3", "--player-handicap", handicap, "--seed", seed, "--deterministic"});
    static const std::regex end(R"(  (won|lost|time) ([0-9:.]+))");
    std::smatch found;
    return std::regex_search(run.out, found, end) ? found[1].str() + " " + found[2].str() : run.out + run.err;
}

// The built tool rates fixture levels: one rated at no handicap after losing at every other
// (each run what verda-sim gives at that handicap and seed), one rated at once, one unrated,
// one unreadable. Rated one or two at a time, its table and plot are the same byte for byte.
TEST_F(RateTool, RatesLevelsTheSameWhateverTheJobs)
{
    const std::vector<std::string> levels{level("brisk.level"), level("duel.level"), level("hopeless.level"),
                                          folder + "/missing.level"};
    std::vector<std::string> one = levels;
    one.insert(one.end(), {"--svg", folder + "/one.svg", "--table", folder + "/one.md"});
    std::vector<std::string> two = levels;
    two.insert(two.end(), {"--jobs", "2", "--svg", folder + "/two.svg", "--table", folder + "/two.md"});
    const test::ProcessResult a = runTool("verda-rate", one);
    const test::ProcessResult b = runTool("verda-rate", two);
    EXPECT_EQ(a.exitCode, 2) << a.err;
    EXPECT_EQ(b.exitCode, 2) << b.err;
    EXPECT_NE(a.err.find("missing.level cannot be read"), std::string::npos) << a.err;

    const std::string brisk = level("brisk.level");
    const std::string last1 = simEnd(brisk, "0.05", "1");
    const std::string last2 = simEnd(brisk, "0.05", "2");
    const std::string won1 = simEnd(brisk, "0", "1");
    const std::string won2 = simEnd(brisk, "0", "2");
    ASSERT_EQ(last1.rfind("lost ", 0), 0u) << "the fixture is lost with a handicap: " << last1;
    ASSERT_EQ(won1.rfind("won ", 0), 0u) << "and won without: " << won1;
    EXPECT_NE(a.out.find("brisk.level | 0.20 | 0 | −0.18 | 1 | " + won1.substr(4) + " | won | yes | 0.6: lost"),
              std::string::npos)
        << a.out;
    EXPECT_NE(a.out.find("; 0.05: " + last1 + ", " + last2 + "; 0: " + won1 + ", " + won2 + " |\n"), std::string::npos)
        << a.out;
    EXPECT_NE(a.out.find("duel.level | 0.68 | 0.60 | 0.53 | 1 | "), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("hopeless.level | – | **unrated** | – | – | – | **not won** | yes | 0.6: lost"),
              std::string::npos)
        << a.out;
    EXPECT_NE(a.out.find("missing.level | unreadable |"), std::string::npos) << a.out;
    EXPECT_EQ(a.out.find("curve:"), std::string::npos) << "the campaign's curve is only checked on the campaign";

    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(test::readFile(folder + "/one.md"), a.out);
    EXPECT_EQ(test::readFile(folder + "/two.md"), a.out);
    const std::string svg = test::readFile(folder + "/one.svg");
    EXPECT_EQ(circles(svg).size(), 3u) << svg;
    EXPECT_EQ(svg, test::readFile(folder + "/two.svg"));

    const test::ProcessResult usage = runTool("verda-rate", {"--jobs", "0"});
    EXPECT_EQ(usage.exitCode, 1);
    EXPECT_NE(usage.err.find("usage: verda-rate"), std::string::npos) << usage.err;
    const test::ProcessResult unwritable = runTool("verda-rate", {level("duel.level"), "--svg", folder + "/no/such/folder.svg"});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
}

} // namespace
} // namespace verda
