// verda-rate, the designers' level rating: its command line, the scan of the pace ladder, the
// table and the plot it writes, and the built tool run on fixture levels.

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
        // The measure is fixed: its time limit, depth and paces are not options.
        {{"--minutes", "5"}, false, {}, 0},
        {{"--player-pace", "2"}, false, {}, 0},
        {{"--player-depth", "4"}, false, {}, 0},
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

struct ScanCase {
    const char* name;
    std::map<uint32_t, int> ends; // how each pace ends; a pace not listed is lost
    int step;                     // expected rating step, -1 for unrated
    std::size_t trials;           // expected runs
};

// The ladder is tried slowest first, every step in turn, up to the first win and no further,
// whatever faster paces would give.
TEST(RatingScan, StopsAtTheFirstWinFromTheSlowestPace)
{
    const ScanCase cases[] = {
        {"won at once", {{8000, PlayoutWon}}, 0, 1},
        {"won at 3 s", {{8000, PlayoutLost}, {5000, PlayoutTimeUp}, {3000, PlayoutWon}, {2000, PlayoutWon}}, 2, 3},
        {"a faster loss after the win is not looked for", {{5000, PlayoutWon}, {3000, PlayoutLost}}, 1, 2},
        {"no step skipped before a late win", {{500, PlayoutWon}}, 7, 8},
        {"unrated", {{1000, PlayoutTimeUp}}, -1, 8},
    };
    for (const ScanCase& k : cases) {
        std::vector<uint32_t> asked;
        const LevelRating rating = scanLadder("7", [&](uint32_t pace) {
            asked.push_back(pace);
            const auto found = k.ends.find(pace);
            return PaceTrial{pace, found == k.ends.end() ? int(PlayoutLost) : found->second, 1000 + pace};
        });
        EXPECT_EQ(rating.step, k.step) << k.name;
        EXPECT_EQ(rating.rated(), k.step >= 0) << k.name;
        EXPECT_TRUE(rating.readable()) << k.name;
        ASSERT_EQ(rating.trials.size(), k.trials) << k.name;
        ASSERT_EQ(asked.size(), k.trials) << k.name;
        for (std::size_t i = 0; i < k.trials; ++i) {
            EXPECT_EQ(asked[i], RatingLadder[i]) << k.name;
            EXPECT_EQ(rating.trials[i].paceMilliseconds, RatingLadder[i]) << k.name;
            EXPECT_EQ(rating.trials[i].gameMilliseconds, 1000 + RatingLadder[i]) << k.name;
        }
    }

    int runs = 0;
    const LevelRating broken = scanLadder("x.level", [&](uint32_t pace) {
        ++runs;
        return PaceTrial{pace, PlayoutUnreadable, 0};
    });
    EXPECT_EQ(runs, 1) << "a level that cannot be played is not tried again";
    EXPECT_FALSE(broken.readable());
    EXPECT_FALSE(broken.rated());
    EXPECT_NE(broken.error.find("x.level"), std::string::npos);
}

// Made-up ratings: level 0 won at 8 s, level 1 at 2 s (after three slower losses), level 2
// at no pace, level 3 at 0.5 s, and a level that could not be read.
std::vector<LevelRating> madeUpRatings()
{
    const auto rating = [](const std::string& level, std::vector<int> ends) {
        LevelRating r;
        r.level = level;
        for (std::size_t i = 0; i < ends.size(); ++i)
            r.trials.push_back({RatingLadder[i], ends[i], static_cast<uint32_t>(60000 + 1000 * i)});
        if (!ends.empty() && ends.back() == PlayoutWon)
            r.step = static_cast<int>(ends.size()) - 1;
        return r;
    };
    const int L = PlayoutLost;
    const int T = PlayoutTimeUp;
    const int W = PlayoutWon;
    std::vector<LevelRating> ratings{rating("0", {W}), rating("1", {L, T, L, W}), rating("2", {L, L, L, L, L, L, L, T}),
                                     rating("3", {L, L, L, L, L, L, L, W})};
    LevelRating unreadable;
    unreadable.level = "odd|name.level";
    unreadable.error = "level odd|name.level cannot be read: No such file or directory";
    ratings.push_back(unreadable);
    return ratings;
}

TEST(RatingTable, OneRowPerLevelWithItsPacesTried)
{
    const std::string table = formatRatingTable(madeUpRatings());
    EXPECT_EQ(table,
              "| Level | Rating (s) | Won at | Paces tried |\n"
              "|---|---:|---:|---|\n"
              "| 0 | 8 | 1:00.0 | 8 s: won at 1:00.0 |\n"
              "| 1 | 2 | 1:03.0 | 8 s: lost at 1:00.0, 5 s: no winner by 1:01.0, 3 s: lost at 1:02.0, 2 s: won at 1:03.0 |\n"
              "| 2 | **unrated** | – | 8 s: lost at 1:00.0, 5 s: lost at 1:01.0, 3 s: lost at 1:02.0, 2 s: lost at 1:03.0, "
              "1.5 s: lost at 1:04.0, 1 s: lost at 1:05.0, 0.7 s: lost at 1:06.0, 0.5 s: no winner by 1:07.0 |\n"
              "| 3 | 0.5 | 1:07.0 | 8 s: lost at 1:00.0, 5 s: lost at 1:01.0, 3 s: lost at 1:02.0, 2 s: lost at 1:03.0, "
              "1.5 s: lost at 1:04.0, 1 s: lost at 1:05.0, 0.7 s: lost at 1:06.0, 0.5 s: won at 1:07.0 |\n"
              "| odd\\|name.level | unreadable | | level odd\\|name.level cannot be read: No such file or directory |\n");
}

// A rating goes through the pipe from its process unchanged; a process that stopped before
// the end of its report leaves the level with an error rather than a rating.
TEST(RatingJobs, RatingsCrossThePipeWhole)
{
    for (const LevelRating& rating : madeUpRatings()) {
        const LevelRating back = decodeRating(rating.level, encodeRating(rating));
        EXPECT_EQ(formatRatingTable({back}), formatRatingTable({rating})) << rating.level;
        EXPECT_EQ(back.step, rating.step) << rating.level;
    }
    const LevelRating won = madeUpRatings()[1];
    std::string cut = encodeRating(won);
    cut.erase(cut.find("end\n"));
    const LevelRating broken = decodeRating("1", cut);
    EXPECT_FALSE(broken.readable());
    EXPECT_NE(broken.error.find("ended early"), std::string::npos) << broken.error;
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

// The plot's shape: a point per readable level from left to right, higher for a faster
// pace, the unrated level on the row above the fastest step; one gridline and label per
// step, rising up the ladder; the line broken where a level is unrated.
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
    EXPECT_LT(points[1].y, points[0].y) << "2 s plots above 8 s";
    EXPECT_LT(points[3].y, points[1].y) << "0.5 s plots above 2 s";
    EXPECT_LT(points[2].y, points[3].y) << "unrated plots above the fastest step";

    static const std::regex grid(R"re(<line x1="[0-9.]+" y1="([0-9.]+)" x2="[0-9.]+" y2="[0-9.]+" class="grid[^"]*")re");
    static const std::regex label(R"re(<text x="[0-9.]+" y="([0-9.]+)" class="step" text-anchor="end">([^<]*)</text>)re");
    std::vector<double> gridYs;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), grid); it != std::sregex_iterator(); ++it)
        gridYs.push_back(std::stod((*it)[1].str()));
    std::vector<std::string> labels;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label); it != std::sregex_iterator(); ++it)
        labels.push_back((*it)[2].str());
    EXPECT_EQ(labels, (std::vector<std::string>{"8 s", "5 s", "3 s", "2 s", "1.5 s", "1 s", "0.7 s", "0.5 s", "unrated"}));
    ASSERT_EQ(gridYs.size(), 9u);
    for (std::size_t i = 1; i < gridYs.size(); ++i)
        EXPECT_LT(gridYs[i], gridYs[i - 1]) << "step " << i << " lies above step " << i - 1;
    EXPECT_EQ(gridYs[0], points[0].y) << "a point sits on its step's gridline";
    EXPECT_EQ(gridYs[8], points[2].y);

    EXPECT_NE(svg.find(">Level</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Slowest winning pace (s), faster is harder</text>"), std::string::npos);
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

// The line verda-sim prints for a level played at a pace, deterministic, up to its end
// ("won 1:09.9", "lost 2:16.3").
std::string simEnd(const std::string& level, const std::string& pace)
{
    const test::ProcessResult run = runTool("verda-sim", {level, "--player-pace", pace, "--deterministic"});
    static const std::regex end(R"(  (won|lost|time) ([0-9:.]+))");
    std::smatch found;
    return std::regex_search(run.out, found, end) ? found[1].str() + " " + found[2].str() : run.out + run.err;
}

// The built tool rates fixture levels: one rated at a pace faster than the slowest (each run
// what verda-sim gives at that pace), one rated at once, one unrated, one unreadable. Rated
// one or two at a time, its table and plot are the same byte for byte.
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

    const std::string slow = simEnd(level("brisk.level"), "8");
    const std::string fast = simEnd(level("brisk.level"), "5");
    ASSERT_EQ(slow.rfind("lost ", 0), 0u) << "the fixture is lost at the slowest pace: " << slow;
    ASSERT_EQ(fast.rfind("won ", 0), 0u) << "and won at the next: " << fast;
    EXPECT_NE(a.out.find("brisk.level | 5 | " + fast.substr(4) + " | 8 s: lost at " + slow.substr(5) +
                         ", 5 s: won at " + fast.substr(4) + " |\n"),
              std::string::npos)
        << a.out;
    EXPECT_NE(a.out.find("duel.level | 8 | "), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("hopeless.level | **unrated** | – | 8 s: lost at"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("0.5 s: lost at"), std::string::npos) << "every pace of the ladder is tried\n" << a.out;
    EXPECT_NE(a.out.find("missing.level | unreadable |"), std::string::npos) << a.out;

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
