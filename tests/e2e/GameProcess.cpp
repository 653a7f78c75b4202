/*
 * Starts programs by fork and exec and follows them by polling waitpid every 20 ms against a
 * steady-clock deadline. GameProcess reaps its child once and remembers the result, so its later
 * calls need no further wait. PrivateXServer runs Xvfb through a GameProcess and takes the first
 * display whose socket appears, clearing leftovers of dead servers before and after.
 */
#include "GameProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace verda::e2e {

namespace {

// Returns the child's id, or -1 when fork fails. A failed chdir or exec shows up only later, as
// exit code 126 or 127. An empty folder or data home leaves the inherited one in place.
pid_t start(const std::vector<std::string>& command, const std::string& workingDirectory,
            const std::string& dataHome)
{
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0)
            _exit(126);
        if (!dataHome.empty())
            setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

} // namespace

namespace {
std::vector<std::string> buildGame(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = {std::string(VERDA_BUILD_DIR) + "/verda"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}
} // namespace

GameProcess::GameProcess(const std::string& workingDirectory, const std::string& dataHome,
                         const std::vector<std::string>& arguments)
    : GameProcess(buildGame(arguments), workingDirectory, dataHome)
{
}

GameProcess::GameProcess(const std::vector<std::string>& command,
                         const std::string& workingDirectory, const std::string& dataHome)
{
    pid = start(command, workingDirectory, dataHome);
    // A failed fork counts as ended, which keeps pid -1 away from kill, where it would mean every
    // process this one may signal.
    ended = pid < 0;
}

GameProcess::~GameProcess()
{
    if (!running())
        return;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

bool GameProcess::running()
{
    if (ended)
        return false;
    int status = 0;
    // Reaping frees the process id for reuse, so ended must be set here before anything else could
    // signal it. This is also where the exit code is stored: exitCode() stays -1 until running()
    // has noticed the end.
    if (waitpid(pid, &status, WNOHANG) == pid) {
        ended = true;
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return !ended;
}

void GameProcess::terminate()
{
    if (running())
        kill(pid, SIGTERM);
}

bool GameProcess::waitForExit(int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

namespace {

// The process id a display's lock file names; 0 when there is no lock, -1 when it cannot be
// read.
long lockOwner(const std::string& lockFile)
{
    std::ifstream lock(lockFile);
    if (!lock)
        return std::filesystem::exists(lockFile) ? -1 : 0;
    long owner = 0;
    return lock >> owner && owner > 0 ? owner : -1;
}

// Removes what a dead server left on a display (a server that died without cleaning up leaves
// its lock and socket behind); true when the display is free for a new server.
bool releaseStaleDisplay(int number)
{
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    const std::string lockFile = "/tmp/.X" + std::to_string(number) + "-lock";
    const long owner = lockOwner(lockFile);
    // Without a lock the display is free only if no socket is left either; a lone socket is not
    // removed, since nothing names its owner.
    if (owner == 0)
        return !std::filesystem::exists(socket);
    // Signal 0 only tests whether the process exists. A failure such as EPERM still means a living
    // owner, so only ESRCH lets the files be removed.
    if (owner < 0 || kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH)
        return false;
    std::error_code ignored;
    std::filesystem::remove(socket, ignored);
    std::filesystem::remove(lockFile, ignored);
    return true;
}

} // namespace

PrivateXServer::PrivateXServer(const std::vector<std::string>& options)
{
    // Tries :241 to :259 until one server is up; if none is, name stays empty.
    for (int number = 241; number < 260 && name.empty(); ++number) {
        if (!releaseStaleDisplay(number))
            continue;
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string candidate = ":" + std::to_string(number);
        std::vector<std::string> command{"Xvfb", candidate, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
        command.insert(command.end(), options.begin(), options.end());
        server = std::make_unique<GameProcess>(command, "", "");
        // Waits at most 100 times 50 ms, five seconds, and stops early when the server exits, for
        // example because another one took the display first.
        for (int wait = 0; wait < 100 && server->running() && !std::filesystem::exists(socket); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (server->running() && std::filesystem::exists(socket))
            name = candidate;
        else
            stop();
    }
}

void PrivateXServer::stop()
{
    if (!server)
        return;
    server->terminate();
    // If ten seconds are not enough, the reset below still ends the server, as the GameProcess
    // destructor kills and reaps it.
    server->waitForExit(10000);
    server.reset();
    // A server ended under a running client may leave its lock and socket behind.
    if (!name.empty())
        releaseStaleDisplay(std::stoi(name.substr(1)));
}

TemporaryFolder::TemporaryFolder()
{
    // mkdtemp replaces the six X in place, so pattern then holds the real path. On failure folder
    // stays empty and the destructor removes nothing.
    std::string pattern = (std::filesystem::temp_directory_path() / "verda-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        folder = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    if (!folder.empty()) {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

int runToEnd(const std::vector<std::string>& command, int milliseconds)
{
    const pid_t child = start(command, "", "");
    if (child < 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) != child) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace verda::e2e
