#include "platform/TerminationSignals.h"

#include <fcntl.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <sys/socket.h>
#include <unistd.h>

namespace verda {

namespace {

volatile std::sig_atomic_t terminationRequested = 0;
// A byte is written into it at each request, so that a wait on its read end wakes.
int wakePipe[2] = {-1, -1};
volatile std::sig_atomic_t stalledSocket = -1;
// How long a game may take to end after a termination signal before its display's wait is cut.
constexpr unsigned StallSeconds = 3;

void requestTermination(int)
{
    const int savedErrno = errno;
    terminationRequested = 1;
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
    }
    if (stalledSocket >= 0)
        alarm(StallSeconds);
    errno = savedErrno;
}

void cutStalledSocket(int)
{
    const int socket = stalledSocket;
    if (socket >= 0)
        shutdown(socket, SHUT_RDWR);
}

} // namespace

void watchTerminationSignals()
{
    if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0)
        wakePipe[0] = wakePipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = requestTermination;
    sigemptyset(&action.sa_mask);
    // Sleeps and reads resume after the signal; the main loop sees the request between frames.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool takeTerminationRequest()
{
    if (!terminationRequested)
        return false;
    terminationRequested = 0;
    // The request is taken, and with it the wake-up bytes of every request so far (a request
    // closes the game, so one that comes in meanwhile needs no wake-up of its own).
    char bytes[16];
    while (wakePipe[0] >= 0 && ::read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
    return true;
}

int terminationWakeDescriptor()
{
    return wakePipe[0];
}

void cutOnStalledTermination(int socket)
{
    if (socket >= 0) {
        struct sigaction action {};
        action.sa_handler = cutStalledSocket;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGALRM, &action, nullptr);
    } else {
        alarm(0);
    }
    stalledSocket = socket;
}

void ignoreBrokenPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace verda
