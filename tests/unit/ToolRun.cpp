/*
 * Starts a built tool as a child process, sends its two output streams to files in a scratch
 * folder, waits for it to end and reads the files back. Also holds the check of chosen levels that
 * the option tests use.
 */
#include "ToolRun.h"

#include "SimOptions.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace verda {

std::string slurp(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void expectChosenLevels(const std::vector<LevelChoice>& levels, const std::vector<std::string>& expected)
{
    std::vector<std::string> names;
    for (const LevelChoice& level : levels)
        names.push_back(level.name());
    if (expected.empty())
        EXPECT_EQ(names.size(), 50u) << "every level of the archive by default";
    else
        EXPECT_EQ(names, expected);
}

ToolRun runTool(const std::string& tool, const std::vector<std::string>& arguments, const std::string& folder,
                const std::string& workingDirectory)
{
    const std::string out = folder + "/out.txt";
    const std::string err = folder + "/err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added, so the output files are opened before the
    // child changes folder.
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.empty() ? VERDA_BUILD_DIR : workingDirectory.c_str());
    const std::string path = std::string(VERDA_BUILD_DIR) + "/" + tool;
    std::vector<std::string> all{path};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of the list above, which must not change until the tool
    // has started.
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    ToolRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // The status stays -1 when the tool cannot be started or is ended by a signal.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            run.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = slurp(out);
    run.err = slurp(err);
    return run;
}

} // namespace verda
