/*
 * Starts child processes with posix_spawnp, follows them with waitpid and collects what they
 * wrote. The constructor turns a ProcessSetup into file actions, signal attributes and an
 * environment; afterwards pid, ended and code hold the child's state. Both running() and the waits
 * pass an ended child to reap(), which records its exit code once. Signals go out only after
 * running() has found the child not yet reaped, so its process id still belongs to it.
 */
#include "Process.h"

#include "FileContents.h"
#include "TemporaryFolder.h"
#include "Waiting.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

extern char** environ;

namespace verda::test {

namespace {

// This process's environment with the setup's changes: the variables it names are left out,
// then those it sets are added.
std::vector<std::string> childEnvironment(const ProcessSetup& setup)
{
    // Names about to be set are dropped from the inherited entries too: setting DISPLAY to :241
    // replaces an inherited DISPLAY instead of standing beside it.
    std::vector<std::string> names = setup.removed;
    for (const auto& [name, value] : setup.environment)
        names.push_back(name);
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        const std::string name(*entry, equals ? static_cast<std::size_t>(equals - *entry) : std::strlen(*entry));
        if (std::find(names.begin(), names.end(), name) == names.end())
            variables.emplace_back(*entry);
    }
    for (const auto& [name, value] : setup.environment)
        variables.push_back(name + "=" + value);
    return variables;
}

// The strings as the null-ended array of pointers that exec takes; valid while they live.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> array;
    for (std::string& s : strings)
        array.push_back(s.data());
    array.push_back(nullptr);
    return array;
}

} // namespace

Process::Process(const std::vector<std::string>& command, const ProcessSetup& setup)
{
    // The members keep their defaults, so an empty command looks like a process that has ended
    // with code -1.
    if (command.empty())
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!setup.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, setup.workingDirectory.c_str());
    if (setup.keepOutput) {
        output = std::make_unique<TemporaryFolder>("output");
        const std::string out = output->path() + "/out";
        const std::string err = output->path() + "/err";
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    int unreadPipe[2] = {-1, -1};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (setup.errorToAClosedPipe && pipe2(unreadPipe, O_CLOEXEC) == 0) {
        // File actions run in the order they were added, so this takes standard error over even
        // when keepOutput has just opened a file for it; err() then reads an empty file.
        posix_spawn_file_actions_adddup2(&actions, unreadPipe[1], STDERR_FILENO);
        // An ignored signal stays ignored across exec, so SIGPIPE is put back to its default in
        // case this process ignores it.
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    }
    std::vector<std::string> arguments = command;
    std::vector<std::string> variables = childEnvironment(setup);
    const std::vector<char*> argv = pointers(arguments);
    const std::vector<char*> envp = pointers(variables);
    if (posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) == 0)
        ended = false;
    else
        pid = -1;
    // The pipe has to stay open until the spawn has copied its writing end. O_CLOEXEC closes the
    // child's inherited ends, though not the copy on standard error, so closing both here leaves
    // that copy without a reader.
    for (int end : unreadPipe)
        if (end >= 0)
            close(end);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

double Process::cpuSeconds() const
{
    if (ended)
        return -1.0;
    // /proc/PID/stat: the command in brackets, then fields 3 on; user and system time are
    // fields 14 and 15, in clock ticks.
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    // The command may itself contain spaces and brackets, so the fields are counted from the last
    // closing bracket.
    const std::size_t afterCommand = stat.rfind(')');
    if (afterCommand == std::string::npos)
        return -1.0;
    std::istringstream fields(stat.substr(afterCommand + 1));
    std::string field;
    double ticks = 0.0;
    // The first field read is number 3. With 150 and 50 in fields 14 and 15 and 100 ticks a
    // second, the result is 2.0 seconds.
    for (int number = 3; number <= 15 && fields >> field; ++number)
        if (number >= 14)
            ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Process::Process(Process&& other) noexcept
    : pid(other.pid), ended(other.ended), code(other.code), output(std::move(other.output))
{
    // The child now belongs to this object; the emptied one must not kill it in its destructor.
    other.pid = -1;
    other.ended = true;
}

Process::~Process()
{
    if (!running())
        return;
    kill(pid, SIGKILL);
    // SIGKILL does not reap the child; this wait does, so no zombie is left.
    waitForExit();
}

void Process::reap(int status)
{
    ended = true;
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Process::running()
{
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, which leaves ended as it is.
    if (!ended && waitpid(pid, &status, WNOHANG) == pid)
        reap(status);
    return !ended;
}

bool Process::waitForExit(int milliseconds)
{
    return waitUntil([this] { return !running(); }, milliseconds, 20);
}

void Process::waitForExit()
{
    while (!ended) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid)
            reap(status);
        else if (errno != EINTR)
            ended = true;
    }
}

void Process::terminate()
{
    signal(SIGTERM);
}

void Process::signal(int number)
{
    if (running())
        kill(pid, number);
}

std::string Process::out() const
{
    return output ? readFile(output->path() + "/out") : std::string();
}

std::string Process::err() const
{
    return output ? readFile(output->path() + "/err") : std::string();
}

ProcessResult runToEnd(const std::vector<std::string>& command, int milliseconds, const ProcessSetup& setup)
{
    Process process(command, setup);
    ProcessResult result;
    // After a timeout exitCode stays -1 and the output so far is still read; the destructor kills
    // the child on return.
    if (process.waitForExit(milliseconds))
        result.exitCode = process.exitCode();
    result.out = process.out();
    result.err = process.err();
    return result;
}

} // namespace verda::test
