#include "PrivateXServer.h"

#include "Waiting.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>

namespace verda::test {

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
    if (owner == 0)
        return !std::filesystem::exists(socket);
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
    for (int number = 241; number < 260 && name.empty(); ++number) {
        if (!releaseStaleDisplay(number))
            continue;
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string candidate = ":" + std::to_string(number);
        std::vector<std::string> command{"Xvfb", candidate, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
        command.insert(command.end(), options.begin(), options.end());
        server = std::make_unique<Process>(command);
        waitUntil([&] { return !server->running() || std::filesystem::exists(socket); }, 5000, 50);
        if (server->running() && std::filesystem::exists(socket))
            name = candidate;
        else
            stop();
    }
}

void PrivateXServer::pause()
{
    if (server)
        server->signal(SIGSTOP);
}

void PrivateXServer::resume()
{
    if (server)
        server->signal(SIGCONT);
}

void PrivateXServer::stop()
{
    if (!server)
        return;
    server->terminate();
    server->waitForExit(10000);
    server.reset();
    // A server ended under a running client may leave its lock and socket behind.
    if (!name.empty())
        releaseStaleDisplay(std::stoi(name.substr(1)));
}

} // namespace verda::test
