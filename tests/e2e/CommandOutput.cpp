/*
 * Runs a program in a forked child whose output goes to two files in a temporary folder, and reads
 * them back once the child has been reaped. With files instead of pipes, the child cannot block on
 * a full pipe while the parent only polls for its end.
 */
#include "CommandOutput.h"

#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace verda::e2e {

namespace {

std::string contents(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

CommandOutput runForOutput(const std::vector<std::string>& command, int milliseconds)
{
    CommandOutput result;
    TemporaryFolder folder;
    const std::string outFile = folder.path() + "/out";
    const std::string errFile = folder.path() + "/err";
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0)
        return result;
    if (child == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Leaving through _exit skips the exit handlers and buffers copied from the parent. The
        // caller sees 126 (redirection failed) and 127 (program not started) as ordinary exit
        // codes.
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0)
            _exit(126);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        execvp(argv[0], argv.data());
        _exit(127);
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) != child) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // SIGKILL cannot be caught, so the blocking wait ends; a timeout returns -1 and empty
            // texts, even if something was written.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = contents(outFile);
    result.err = contents(errFile);
    return result;
}

} // namespace verda::e2e
