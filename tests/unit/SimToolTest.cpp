// verda-sim, the designers' headless simulator: its command line, and the built tool run
// on fixture levels.

#include "FileContents.h"
#include "SimOptions.h"
#include "TemporaryFolder.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace verda {
namespace {

struct OptionCase {
    std::vector<std::string> arguments;
    bool accepted;
    std::vector<std::string> levels; // expected level names, when accepted
};

TEST(SimOptions, LevelsAndOptionsAreReadOrRefused)
{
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
        {{"--json"}, false, {}},
        {{"--threads", "2", "4"}, true, {"4"}},
        {{"--threads", "0"}, false, {}},
        {{"--threads", "257"}, false, {}},
        {{"--threads", "two"}, false, {}},
        {{"--threads"}, false, {}},
        {{"--fast"}, false, {}},
    };
    for (const OptionCase& k : cases) {
        SimOptions options;
        std::string error;
        const bool accepted = parseSimOptions(k.arguments, options, error);
        EXPECT_EQ(accepted, k.accepted) << k.arguments.front() << ": " << error;
        if (!accepted) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        expectChosenLevels(options.levels, k.levels);
    }

    SimOptions paced;
    std::string error;
    ASSERT_TRUE(parseSimOptions({"--player-pace", "2.5"}, paced, error)) << error;
    EXPECT_EQ(paced.playerPace, 2.5);
    EXPECT_EQ(SimOptions().playerPace, 0.0) << "the player's race is not held back unless asked";

    SimOptions threaded;
    ASSERT_TRUE(parseSimOptions({"--threads", "3"}, threaded, error)) << error;
    EXPECT_EQ(searchThreads(threaded), 3);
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
    static const std::regex lineTimes(R"( \(median [0-9.]+ ms, max [0-9.]+ ms\))");
    static const std::regex jsonTimes("\"decision(Median|Max)Ms\": [0-9.]+");
    return std::regex_replace(std::regex_replace(text, lineTimes, ""), jsonTimes, "");
}

class SimTool : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.empty()); }
    static std::string level(const std::string& name) { return std::string(VERDA_FIXTURES) + "/levels/" + name; }

    test::TemporaryFolder scratch{"sim-test"};
    const std::string folder = scratch.path();
};

// Played deterministically, the same levels give the same results, line for line, on one
// search thread or two.
TEST_F(SimTool, DeterministicRunsRepeatExactly)
{
    const std::vector<std::string> levels{level("duel.level"), level("crowded.level"), "--minutes", "1.5",
                                          "--deterministic", "--json"};
    std::vector<std::string> first = levels;
    first.insert(first.end(), {folder + "/first.json", "--threads", "1"});
    std::vector<std::string> second = levels;
    second.insert(second.end(), {folder + "/second.json", "--threads", "2"});
    const test::ProcessResult a = runSim(first);
    const test::ProcessResult b = runSim(second);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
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
    static const std::regex list(R"("playerMoveSeconds": \[([^\]]*)\])");
    std::smatch found;
    if (!std::regex_search(json, found, list))
        return times;
    std::stringstream numbers(found[1].str());
    std::string number;
    while (std::getline(numbers, number, ','))
        times.push_back(std::lround(std::stod(number) * 1000.0));
    return times;
}

// The shortest time between two listed moves; -1 for fewer than two.
long closestMoves(const std::vector<long>& times)
{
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
    EXPECT_NE(unpacedJson.find("\"playerPaceSeconds\": null,"), std::string::npos) << unpacedJson;
    EXPECT_EQ(b.out.find("pace"), std::string::npos) << b.out;

    const std::vector<long> pacedMoves = playerMoveTimes(pacedJson);
    const std::vector<long> unpacedMoves = playerMoveTimes(unpacedJson);
    ASSERT_GE(pacedMoves.size(), 3u) << pacedJson;
    EXPECT_GE(closestMoves(pacedMoves), 4000) << pacedJson;
    EXPECT_LT(closestMoves(unpacedMoves), 4000) << "the run shows nothing if the player never moves faster";
    EXPECT_NE(a.out.find("player moves " + std::to_string(pacedMoves.size()) + " "), std::string::npos) << a.out;
}

// A level that cannot be read or parsed is named in a message and makes the exit status 2;
// the other levels are still played.
TEST_F(SimTool, UnreadableLevelsAreNamedAndTheOthersStillPlay)
{
    {
        std::ofstream broken(folder + "/broken.level");
        broken << "{ races: [ { color: [1, 0, 0] } ], planets: [ { trees: [ { race: 7 } ] } ";
    }
    const test::ProcessResult run = runSim({folder + "/missing.level", folder + "/broken.level", level("duel.level"),
                                            folder, "--minutes", "0.2", "--deterministic"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("missing.level cannot be read"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("broken.level is not a valid level file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(folder + " cannot be read: not a regular file"), std::string::npos) << run.err;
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

    const test::ProcessResult elsewhere = runSim({"--minutes", "0.1", "3", "--deterministic"}, folder);
    EXPECT_EQ(elsewhere.exitCode, 2);
    EXPECT_NE(elsewhere.err.find("level 3 cannot be read: there is no readable assets.zip"), std::string::npos)
        << elsewhere.err;

    const test::ProcessResult usage = runSim({"--player-depth", "12"});
    EXPECT_EQ(usage.exitCode, 1);
    EXPECT_NE(usage.err.find("usage: verda-sim"), std::string::npos);
}

} // namespace
} // namespace verda
