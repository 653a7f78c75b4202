#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace verda::test {

class TemporaryFolder;

// How a child process starts: where, with what environment, and whether its output is kept.
struct ProcessSetup {
    // Its working folder; empty: this process's.
    std::string workingDirectory;
    // Variables set in its environment over those it inherits, and variables taken out of it.
    std::vector<std::pair<std::string, std::string>> environment;
    std::vector<std::string> removed;
    // Standard output and error go to files of the process's own, for out() and err(), instead
    // of this process's.
    bool keepOutput = false;
    // Standard error goes into a pipe nobody reads (its reading end closed), and SIGPIPE has
    // its default action in the process, as in a terminal whose reader went away.
    bool errorToAClosedPipe = false;
};

// One child process: command[0] (looked up on PATH) with the rest as its arguments. Ended by
// its own process id when the test is done with it, if it has not ended by itself.
class Process {
public:
    explicit Process(const std::vector<std::string>& command, const ProcessSetup& setup = {});
    ~Process();
    Process(Process&& other) noexcept;
    Process& operator=(Process&&) = delete;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool running();
    // Waits up to the given time for the process to end; true when it has.
    bool waitForExit(int milliseconds);
    // Waits as long as the process takes.
    void waitForExit();
    // Asks the process to end, with SIGTERM.
    void terminate();
    // Sends it a signal (SIGSTOP and SIGCONT stop and resume it).
    void signal(int number);
    // The exit code after a normal exit; -1 while it runs, after a signal ended it, or when it
    // could not start.
    int exitCode() const { return code; }
    // Its process id.
    pid_t id() const { return pid; }
    // What it has written so far, when its output is kept.
    std::string out() const;
    std::string err() const;
    // The CPU time all its threads have used so far, in seconds; -1 when it is not running.
    double cpuSeconds() const;

private:
    // Takes the ended child's status.
    void reap(int status);

    pid_t pid = -1;
    bool ended = true;
    int code = -1;
    std::unique_ptr<TemporaryFolder> output;
};

// How a program run to its end ended, and what it wrote when its output was kept.
struct ProcessResult {
    int exitCode = -1; // -1 when it could not run, a signal ended it or it had to be stopped
    std::string out;
    std::string err;
};

// Runs a program to its end, for at most the given time: then it is killed by its process id.
ProcessResult runToEnd(const std::vector<std::string>& command, int milliseconds, const ProcessSetup& setup = {});

} // namespace verda::test
