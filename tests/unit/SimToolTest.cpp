// verda-sim, the designers' headless simulator: its command line, and the built tool run
// on fixture levels.

#include "FileContents.h"
#include "SimOptions.h"
#include "TemporaryFolder.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace verda {
namespace {

// One command line and what parsing should make of it. The levels are compared only for an
// accepted line, so refused rows leave them empty, and an accepted row with an empty list means
// that options alone, without any level, are a valid command line.
struct OptionCase {
    std::vector<std::string> arguments;
    bool accepted;
    std::vector<std::string> levels; // expected level names, when accepted
};

TEST(SimOptions, LevelsAndOptionsAreReadOrRefused)
{
    // Limits are tested from both sides where they matter: a handicap of 0.999 passes and 1 does
    // not, a pace of 600 passes and 600.5 does not, level 49 passes and 50 does not. A range
    // includes both ends, so 5-7 gives 5, 6 and 7, and it must not run backwards. A leading "./"
    // makes a path of what would otherwise be a level number. A new row needs at least one
    // argument, because the failure message reads the first.
    const OptionCase cases[] = {
        {{"3", "5-7", "maps/x-1.level"}, true, {"3", "5", "6", "7", "maps/x-1.level"}},
        {{"--minutes", "0.5", "--deterministic", "49"}, true, {"49"}},
        {{"./3"}, true, {"./3"}},
        {{"7-5"}, false, {}},
        {{"50"}, false, {}},
        {{"0-50"}, false, {}},
        {{"--minutes"}, false, {}},
        {{"--minutes", "0"}, false, {}},
        {{"--minutes", "nan"}, false, {}},
        {{"--minutes", "5x"}, false, {}},
        {{"--player-depth", "0"}, false, {}},
        {{"--player-depth", "9"}, false, {}},
        {{"--player-depth", "5"}, true, {}},
        {{"--player-pace", "5", "2"}, true, {"2"}},
        {{"--player-pace", "0"}, true, {}},
        {{"--player-pace", "600"}, true, {}},
        {{"--player-pace"}, false, {}},
        {{"--player-pace", "-1"}, false, {}},
        {{"--player-pace", "600.5"}, false, {}},
        {{"--player-pace", "inf"}, false, {}},
        {{"--player-pace", "2s"}, false, {}},
        {{"--player-pace", ""}, false, {}},
        {{"--player-handicap", "0.3", "2"}, true, {"2"}},
        {{"--player-handicap", "0"}, true, {}},
        {{"--player-handicap", "0.999"}, true, {}},
        {{"--player-handicap", "1"}, false, {}},
        {{"--player-handicap", "-0.1"}, false, {}},
        {{"--player-handicap", "nan"}, false, {}},
        {{"--player-handicap"}, false, {}},
        {{"--seed", "0"}, true, {}},
        {{"--seed", "4294967295", "3"}, true, {"3"}},
        {{"--seed", "4294967296"}, false, {}},
        {{"--seed", "-1"}, false, {}},
        {{"--seed", "1.5"}, false, {}},
        {{"--seed"}, false, {}},
        {{"--wall-minutes", "0.5"}, true, {}},
        {{"--wall-minutes", "0"}, false, {}},
        {{"--wall-minutes", "10001"}, false, {}},
        {{"--minutes", "10001"}, false, {}},
        {{"--json"}, false, {}},
        {{"--threads", "2", "4"}, true, {"4"}},
        {{"--threads", "0"}, false, {}},
        {{"--threads", "257"}, false, {}},
        {{"--threads", "two"}, false, {}},
        {{"--threads"}, false, {}},
        {{"--fast"}, false, {}},
    };
    for (const OptionCase& k : cases) {
        // Fresh for every row, so that levels or values read from one command line cannot leak
        // into the next comparison.
        SimOptions options;
        std::string error;
        const bool accepted = parseSimOptions(k.arguments, options, error);
        EXPECT_EQ(accepted, k.accepted) << k.arguments.front() << ": " << error;
        // Branches on what the parser did, not on what was expected: after a wrong refusal,
        // already reported above, there are no levels worth comparing. A refusal must also say
        // why.
        if (!accepted) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        expectChosenLevels(options.levels, k.levels);
    }

    SimOptions paced;
    std::string error;
    ASSERT_TRUE(parseSimOptions({"--player-pace", "2.5"}, paced, error)) << error;
    // Exact comparison is fine here: 2.5, like the 0.25 and 2 below, has an exact binary form.
    EXPECT_EQ(paced.playerPace, 2.5);
    EXPECT_EQ(SimOptions().playerPace, 0.0) << "the player's race is not held back unless asked";

    SimOptions handicapped;
    ASSERT_TRUE(parseSimOptions({"--player-handicap", "0.25", "--seed", "4294967295", "--wall-minutes", "2"}, handicapped,
                                error))
        << error;
    EXPECT_EQ(handicapped.playerHandicap, 0.25);
    // The largest value 32 bits hold, which must arrive without wrapping or changing sign; the
    // table above has the next one, 4294967296, refused.
    EXPECT_EQ(handicapped.seed, 4294967295u);
    EXPECT_EQ(handicapped.wallMinutes, 2.0);
    EXPECT_EQ(SimOptions().playerHandicap, 0.0) << "the player's race makes what its level gives it unless asked";
    EXPECT_EQ(SimOptions().seed, RandStart) << "the game's own random sequence unless asked";
    EXPECT_EQ(SimOptions().wallMinutes, 0.0) << "no wall-clock limit unless asked";

    SimOptions threaded;
    ASSERT_TRUE(parseSimOptions({"--threads", "3"}, threaded, error)) << error;
    EXPECT_EQ(searchThreads(threaded), 3);
    // Only a lower bound can be checked, since the default depends on the machine that runs the
    // test.
    EXPECT_GE(searchThreads(SimOptions()), 1) << "one per core by default";
}

// Runs the built verda-sim; see runTool.
test::ProcessResult runSim(const std::vector<std::string>& arguments, const std::string& workingDirectory = "")
{
    return runTool("verda-sim", arguments, workingDirectory);
}

// The decision times are wall time, the one thing a repeated run may change.
std::string withoutTimes(const std::string& text)
{
    // Takes the leading space and the brackets along, so a line ending in " (median 1.2 ms, max
    // 30.5 ms)" loses that whole part and nothing else.
    static const std::regex lineTimes(R"( \(median [0-9.]+ ms, max [0-9.]+ ms\))");
    // Removes key and number but leaves the comma after them, so the result is no longer valid
    // JSON and serves only for comparing texts.
    static const std::regex jsonTimes("\"decision(Median|Max)Ms\": [0-9.]+");
    // A pattern that finds nothing leaves the text unchanged, so the same function serves the
    // printed lines and the JSON files.
    return std::regex_replace(std::regex_replace(text, lineTimes, ""), jsonTimes, "");
}

class SimTool : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running. With an empty folder, a path such
    // as folder + "/first.json" would point to the root of the file system.
    void SetUp() override { ASSERT_FALSE(folder.empty()); }
    static std::string level(const std::string& name) { return std::string(VERDA_FIXTURES) + "/levels/" + name; }

    // Must stay declared before folder: members are initialised in the order of their declaration,
    // and folder asks scratch for its path.
    test::TemporaryFolder scratch{"sim-test"};
    const std::string folder = scratch.path();
};

// Played deterministically, the same levels give the same results, line for line, on one
// search thread or two.
TEST_F(SimTool, DeterministicRunsRepeatExactly)
{
    // The shared arguments end in --json without its value, so the file name has to be the first
    // thing each run appends.
    const std::vector<std::string> levels{level("duel.level"), level("crowded.level"), "--minutes", "1.5",
                                          "--deterministic", "--json"};
    std::vector<std::string> first = levels;
    first.insert(first.end(), {folder + "/first.json", "--threads", "1"});
    std::vector<std::string> second = levels;
    // Each run writes a file of its own; with a shared name, the comparison at the end would hold
    // one file against itself.
    second.insert(second.end(), {folder + "/second.json", "--threads", "2"});
    const test::ProcessResult a = runSim(first);
    const test::ProcessResult b = runSim(second);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    // Looks for real results first, because two empty outputs would also compare equal.
    EXPECT_NE(a.out.find("duel.level  winner 0  won"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("race 2: size"), std::string::npos) << a.out;
    EXPECT_EQ(withoutTimes(a.out), withoutTimes(b.out));
    const std::string jsonA = test::readFile(folder + "/first.json");
    EXPECT_NE(jsonA.find("\"winner\": 0"), std::string::npos) << jsonA;
    EXPECT_EQ(withoutTimes(jsonA), withoutTimes(test::readFile(folder + "/second.json")));
}

// The game times, in milliseconds, of the player's race's moves listed in a JSON result.
std::vector<long> playerMoveTimes(const std::string& json)
{
    std::vector<long> times;
    // The group captures everything up to the first closing bracket. The search stops at the first
    // match, so from a result with several levels only the first list would be read; the callers
    // play one level per run.
    static const std::regex list(R"("playerMoveSeconds": \[([^\]]*)\])");
    std::smatch found;
    if (!std::regex_search(json, found, list))
        return times;
    std::stringstream numbers(found[1].str());
    std::string number;
    // An empty list yields no pieces and so no times. Blanks after a comma do no harm, as stod
    // skips them: "1.5, 6.25" becomes 1500 and 6250. Whole milliseconds keep a gap of exactly the
    // pace from falling just below it through floating-point error.
    while (std::getline(numbers, number, ','))
        times.push_back(std::lround(std::stod(number) * 1000.0));
    return times;
}

// The shortest time between two listed moves; -1 for fewer than two.
long closestMoves(const std::vector<long>& times)
{
    // A negative value stands for no gap seen yet, which relies on the times being in ascending
    // order. For 1000, 5000 and 9500 the gaps are 4000 and 4500, and the result is 4000.
    long closest = -1;
    for (std::size_t i = 1; i < times.size(); ++i)
        if (closest < 0 || times[i] - times[i - 1] < closest)
            closest = times[i] - times[i - 1];
    return closest;
}

// Held to a pace, the player's race lets at least that much game time pass between two
// moves other than waiting, where it moves faster unpaced; the pace is reported.
TEST_F(SimTool, PlayerPaceSpacesThePlayersMoves)
{
    const std::vector<std::string> run{level("showcase.level"), "--minutes", "1", "--deterministic", "--json"};
    std::vector<std::string> paced = run;
    paced.insert(paced.end(), {folder + "/first.json", "--player-pace", "4"});
    std::vector<std::string> unpaced = run;
    unpaced.push_back(folder + "/second.json");
    const test::ProcessResult a = runSim(paced);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    const std::string pacedJson = test::readFile(folder + "/first.json");
    const test::ProcessResult b = runSim(unpaced);
    ASSERT_EQ(b.exitCode, 0) << b.err;
    const std::string unpacedJson = test::readFile(folder + "/second.json");

    EXPECT_NE(a.out.find("(pace 4 s, closest "), std::string::npos) << a.out;
    EXPECT_NE(pacedJson.find("\"playerPaceSeconds\": 4,"), std::string::npos) << pacedJson;
    // Without a pace the JSON keeps the key with a null value, while the printed text leaves the
    // pace out altogether.
    EXPECT_NE(unpacedJson.find("\"playerPaceSeconds\": null,"), std::string::npos) << unpacedJson;
    EXPECT_EQ(b.out.find("pace"), std::string::npos) << b.out;

    const std::vector<long> pacedMoves = playerMoveTimes(pacedJson);
    const std::vector<long> unpacedMoves = playerMoveTimes(unpacedJson);
    // Three moves give at least two gaps to judge the pace by.
    ASSERT_GE(pacedMoves.size(), 3u) << pacedJson;
    EXPECT_GE(closestMoves(pacedMoves), 4000) << pacedJson;
    EXPECT_LT(closestMoves(unpacedMoves), 4000) << "the run shows nothing if the player never moves faster";
    // The count on the printed line has to agree with the length of the list in the JSON file.
    EXPECT_NE(a.out.find("player moves " + std::to_string(pacedMoves.size()) + " "), std::string::npos) << a.out;
}

// Race 0's total tree size on a verda-sim line; -1 when the line has none.
double raceZeroSize(const std::string& out)
{
    static const std::regex size(R"(race 0: size ([0-9.]+))");
    std::smatch found;
    // The pattern admits no minus sign, so -1 cannot be mistaken for a size that was read.
    return std::regex_search(out, found, size) ? std::stod(found[1].str()) : -1.0;
}

// A handicap takes its share of the player's race's production away, and a seed starts the
// game's random sequence elsewhere, the same seed the same way; both are reported, and asked
// for at their defaults they are the game itself, line for line.
TEST_F(SimTool, HandicapAndSeedChangeThePlayAndAreReported)
{
    // Plays the same level for the same half minute with some options added, and returns the
    // printed text and the JSON, both without their times. Every call needs a different name to
    // keep its result file apart.
    const auto play = [&](std::vector<std::string> options, const std::string& name) {
        std::vector<std::string> arguments{level("showcase.level"), "--minutes", "0.5", "--deterministic", "--json",
                                           folder + "/" + name};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const test::ProcessResult run = runSim(arguments);
        // Not an ASSERT, which returns without a value and so cannot be used in a lambda that
        // returns a pair.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return std::pair{withoutTimes(run.out), withoutTimes(test::readFile(folder + "/" + name))};
    };
    const auto [plain, plainJson] = play({}, "plain.json");
    const auto [defaults, defaultsJson] = play({"--player-handicap", "0", "--seed", "1"}, "defaults.json");
    const auto [handicapped, handicappedJson] = play({"--player-handicap", "0.5"}, "handicapped.json");
    const auto [seeded, seededJson] = play({"--seed", "7"}, "seeded.json");
    const auto [again, againJson] = play({"--seed", "7"}, "again.json");

    EXPECT_EQ(defaults, plain);
    EXPECT_EQ(defaultsJson, plainJson);
    // The JSON states handicap and seed even at their defaults; the printed line mentions them
    // only when they differ.
    EXPECT_NE(plainJson.find("\"playerHandicap\": 0, \"seed\": 1,"), std::string::npos) << plainJson;
    EXPECT_EQ(plain.find("handicap"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("seed"), std::string::npos) << plain;

    EXPECT_NE(handicapped.find("  time 0:30.0  handicap 0.5  race 0: "), std::string::npos) << handicapped;
    EXPECT_NE(handicappedJson.find("\"playerHandicap\": 0.5, \"seed\": 1,"), std::string::npos) << handicappedJson;
    // The bound leaves room for play that does not scale exactly with production: if the plain
    // race reaches 40, the handicapped one must stay below 30.
    EXPECT_LT(raceZeroSize(handicapped), 0.75 * raceZeroSize(plain)) << "half the wood makes a smaller race\n"
                                                                      << plain << handicapped;

    EXPECT_NE(seeded.find("  time 0:30.0  seed 7  race 0: "), std::string::npos) << seeded;
    EXPECT_NE(seededJson.find("\"playerHandicap\": 0, \"seed\": 7,"), std::string::npos) << seededJson;
    EXPECT_NE(raceZeroSize(seeded), raceZeroSize(plain)) << "other random choices, another game";
    EXPECT_EQ(again, seeded);
    EXPECT_EQ(againJson, seededJson);
}

// A level whose computer thinks too long (a player's race searching eight plies deep, whose
// first decision alone takes minutes) is stopped at the wall-clock limit, that search cut
// short, and reported as stopped.
TEST_F(SimTool, WallClockLimitCutsALongSearchShort)
{
    // A steady clock, so that a change of the system time during the run cannot distort the
    // measurement, which also includes starting the tool and loading the level.
    const auto start = std::chrono::steady_clock::now();
    const test::ProcessResult run = runSim({level("large.level"), "--deterministic", "--threads", "1", "--player-depth",
                                            "8", "--wall-minutes", "0.01", "--json", folder + "/stopped.json"});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The game time still reads 0:00.0 because the first decision never finished. Being stopped
    // counts as a result, not an error, hence exit status 0 above.
    EXPECT_NE(run.out.find("large.level  winner none  stopped 0:00.0  race 0: "), std::string::npos) << run.out;
    EXPECT_NE(test::readFile(folder + "/stopped.json").find("\"end\": \"stopped\", \"winner\": null"), std::string::npos);
    EXPECT_LT(seconds, 20.0) << "stopped soon after the limit of 0.6 s";
}

// A level that cannot be read or parsed is named in a message and makes the exit status 2;
// the other levels are still played.
TEST_F(SimTool, UnreadableLevelsAreNamedAndTheOthersStillPlay)
{
    {
        // The inner block closes the stream, so the text is on disk before the tool reads it.
        std::ofstream broken(folder + "/broken.level");
        broken << "{ races: [ { color: [1, 0, 0] } ], planets: [ { trees: [ { race: 7 } ] } ";
    }
    // The playable level stands between unreadable ones, which shows that the run carries on after
    // a failure. The last argument is the folder itself, which exists but is no file.
    const test::ProcessResult run = runSim({folder + "/missing.level", folder + "/broken.level", level("duel.level"),
                                            folder, "--minutes", "0.2", "--deterministic"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("missing.level cannot be read"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("broken.level is not a valid level file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(folder + " cannot be read: not a regular file"), std::string::npos) << run.err;
    // The limit of 0.2 minutes is 12 seconds of game time, too short for a winner here.
    EXPECT_NE(run.out.find("duel.level  winner none  time 0:12.0"), std::string::npos) << run.out;
}

// Levels asked for by number come from assets.zip in the working directory; without one
// each is reported as unreadable.
TEST_F(SimTool, NumberedLevelsNeedTheArchive)
{
    const test::ProcessResult run = runSim({"--minutes", "0.1", "0-1", "--deterministic"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("level 0  winner"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("level 1  winner"), std::string::npos) << run.out;

    // The scratch folder holds no archive, so running there makes the numbered level unreadable.
    const test::ProcessResult elsewhere = runSim({"--minutes", "0.1", "3", "--deterministic"}, folder);
    EXPECT_EQ(elsewhere.exitCode, 2);
    EXPECT_NE(elsewhere.err.find("level 3 cannot be read: there is no readable assets.zip"), std::string::npos)
        << elsewhere.err;

    // A refused command line exits with 1, which sets it apart from the 2 for unreadable levels.
    const test::ProcessResult usage = runSim({"--player-depth", "12"});
    EXPECT_EQ(usage.exitCode, 1);
    EXPECT_NE(usage.err.find("usage: verda-sim"), std::string::npos);
}

} // namespace
} // namespace verda
