// The game in a terminal with no X display: it answers --help and --version, refuses what it
// does not know with the usage on standard error, and cannot play.
#include "GameOnDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace verda::e2e {
namespace {

const std::string Game = BuildDir + "/verda";

TEST(Terminal, TheGameAnswersWithoutADisplay)
{
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string out; // expected in standard output ("" : nothing written there)
        std::string err; // expected in standard error ("" : nothing written there)
    } cases[] = {
        {{"--help"}, 0, "--version", ""},
        {{"-h", "--bogus"}, 0, "  -2 ", ""},
        {{"--version"}, 0, "verda " VERDA_VERSION "\n", ""},
        {{"--bogus"}, 2, "", "verda: unknown argument '--bogus'\nUsage: verda"},
        {{"-3"}, 2, "", "unknown argument '-3'"},
        // A game without a display to open its window on fails, and says so.
        {{"-2"}, 1, "", "Failed to initialize the window. Exiting.\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> command = {Game};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(c.arguments.front());
        const test::ProcessResult result = runInTerminal(command, 20000);
        EXPECT_EQ(result.exitCode, c.exitCode);
        if (c.out.empty()) {
            EXPECT_EQ(result.out, "");
        } else {
            EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
        }
        if (c.err.empty()) {
            EXPECT_EQ(result.err, "");
        } else {
            EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        }
    }
}

} // namespace
} // namespace verda::e2e
