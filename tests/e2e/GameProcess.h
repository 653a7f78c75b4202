#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace verda::e2e {

// One run of the game binary, with its own working directory and user data folder. Ended by
// its process id when the test is done with it, if it has not ended by itself.
class GameProcess {
public:
    // The game of the build folder.
    GameProcess(const std::string& workingDirectory, const std::string& dataHome,
                const std::vector<std::string>& arguments);
    // Any program: command[0] is the program, the rest its arguments.
    GameProcess(const std::vector<std::string>& command, const std::string& workingDirectory,
                const std::string& dataHome);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits up to the given time for the process to end; true when it has.
    bool waitForExit(int milliseconds);
    bool running();
    // Asks the process to end, with SIGTERM.
    void terminate();
    // The exit code after a normal exit, or -1 (still running or killed by a signal).
    int exitCode() const { return code; }

private:
    pid_t pid = -1;
    bool ended = false;
    int code = -1;
};

// An X server of the test's own (Xvfb), on the first free display from :241, ended by its
// process id; for tests that end the display under a running game or need a server set up
// differently (options are added to Xvfb's command line).
class PrivateXServer {
public:
    explicit PrivateXServer(const std::vector<std::string>& options = {});
    // Empty when no server could be started.
    const std::string& display() const { return name; }
    // Ends the server (SIGTERM) and waits for it.
    void stop();

private:
    std::string name;
    std::unique_ptr<GameProcess> server;
};

// A fresh folder under the temporary directory, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return folder; }

private:
    std::string folder;
};

// Runs a helper program to its end (at most the given time) and returns its exit code, -1
// when it failed or had to be stopped.
int runToEnd(const std::vector<std::string>& command, int milliseconds);

} // namespace verda::e2e
