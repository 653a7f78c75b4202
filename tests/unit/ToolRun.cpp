/*
 * Helpers for testing the command-line tools: one runs a built tool as a child process and returns
 * its exit code and output, the other compares chosen levels with expected names.
 */
#include "ToolRun.h"

#include "SimOptions.h"

#include <gtest/gtest.h>

namespace verda {

void expectChosenLevels(const std::vector<LevelChoice>& levels, const std::vector<std::string>& expected)
{
    std::vector<std::string> names;
    for (const LevelChoice& level : levels)
        names.push_back(level.name());
    // Without expected names just the count is checked; otherwise order and duplicates matter too.
    if (expected.empty())
        EXPECT_EQ(names.size(), 50u) << "every level of the archive by default";
    else
        EXPECT_EQ(names, expected);
}

test::ProcessResult runTool(const std::string& tool, const std::vector<std::string>& arguments,
                            const std::string& workingDirectory)
{
    std::vector<std::string> command{std::string(VERDA_BUILD_DIR) + "/" + tool};
    command.insert(command.end(), arguments.begin(), arguments.end());
    test::ProcessSetup setup;
    setup.workingDirectory = workingDirectory.empty() ? VERDA_BUILD_DIR : workingDirectory;
    setup.keepOutput = true;
    test::Process run(command, setup);
    // The exit code and the collected output are read once the process has ended.
    run.waitForExit();
    return {run.exitCode(), run.out(), run.err()};
}

} // namespace verda
