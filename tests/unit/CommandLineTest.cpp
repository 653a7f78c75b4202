// What the game makes of its command line: the first argument decides.
#include "services/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace verda {
namespace {

using Request = CommandLine::Request;

// Rows come in pairs that swap the order: --help before --bogus is Help, while --bogus before
// --help is Unknown and names --bogus. A parser that searched the whole list for a known option
// would fail one row of such a pair.
TEST(CommandLine, OnlyTheFirstArgumentDecides)
{
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        Request request;
        bool secondInstance;
        // Stays empty for every request but Unknown. An empty argument is Unknown as well and
        // leaves the same text, so callers have to test the request and not whether this is empty.
        std::string unknown;
    } cases[] = {
        {"nothing plays", {}, Request::Play, false, ""},
        {"-2 plays a second game", {"-2"}, Request::Play, true, ""},
        {"whatever follows -2", {"-2nd", "--bogus"}, Request::Play, true, ""},
        {"-2 first, help is not read", {"-2", "--help"}, Request::Play, true, ""},
        {"--help", {"--help"}, Request::Help, false, ""},
        {"-h", {"-h"}, Request::Help, false, ""},
        {"help, then anything", {"--help", "--bogus"}, Request::Help, false, ""},
        {"--version", {"--version"}, Request::Version, false, ""},
        {"version, -2 after it is not read", {"--version", "-2"}, Request::Version, false, ""},
        {"another digit", {"-3"}, Request::Unknown, false, "-3"},
        {"-2 is a prefix, not a word", {"--2"}, Request::Unknown, false, "--2"},
        {"letter case counts", {"--Help"}, Request::Unknown, false, "--Help"},
        {"one dash long option", {"-help"}, Request::Unknown, false, "-help"},
        {"longer than an option", {"--versions"}, Request::Unknown, false, "--versions"},
        {"a word", {"level3"}, Request::Unknown, false, "level3"},
        {"an empty argument", {""}, Request::Unknown, false, ""},
        {"unknown before help", {"--bogus", "--help"}, Request::Unknown, false, "--bogus"},
    };
    for (const auto& c : cases) {
        const CommandLine line = readCommandLine(c.arguments);
        EXPECT_EQ(line.request, c.request) << c.what;
        // The flag needs the argument to begin with -2: "-2nd" sets it, "--2" does not, and
        // neither does a -2 that comes after --version.
        EXPECT_EQ(line.secondInstance, c.secondInstance) << c.what;
        EXPECT_EQ(line.unknownArgument, c.unknown) << c.what;
    }
}

// After a leading -2 the search for this option goes on past arguments that mean nothing, such as
// --bogus, though --help in that place is ignored. Without the -2 it counts only as the very first
// argument.
TEST(CommandLine, FrameStatisticsStandFirstOrAfterMinusTwo)
{
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        Request request;
        bool frameStats;
        // The text after the equals sign, so "--frame-stats=out.txt" gives out.txt. The bare
        // option leaves it empty with frameStats still true.
        std::string file;
    } cases[] = {
        {"alone", {"--frame-stats"}, Request::Play, true, ""},
        {"with a file", {"--frame-stats=/tmp/stats.txt"}, Request::Play, true, "/tmp/stats.txt"},
        {"after -2", {"-2", "--frame-stats=out.txt"}, Request::Play, true, "out.txt"},
        {"after -2 among others", {"-2", "--bogus", "--frame-stats"}, Request::Play, true, ""},
        {"a longer name", {"--frame-statistics"}, Request::Unknown, false, ""},
        {"not after help", {"--help", "--frame-stats"}, Request::Help, false, ""},
        {"nor anywhere else", {"--bogus", "--frame-stats"}, Request::Unknown, false, ""},
    };
    for (const auto& c : cases) {
        const CommandLine line = readCommandLine(c.arguments);
        EXPECT_EQ(line.request, c.request) << c.what;
        EXPECT_EQ(line.frameStats, c.frameStats) << c.what;
        EXPECT_EQ(line.frameStatsFile, c.file) << c.what;
    }
}

} // namespace
} // namespace verda
