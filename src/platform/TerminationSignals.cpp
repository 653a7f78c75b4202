#include "platform/TerminationSignals.h"

#include <csignal>
#include <initializer_list>
#include <sys/socket.h>
#include <unistd.h>

namespace verda {

namespace {

volatile std::sig_atomic_t terminationRequested = 0;
volatile std::sig_atomic_t stalledSocket = -1;
// How long a game may take to end after a termination signal before its display's wait is cut.
constexpr unsigned StallSeconds = 3;

void requestTermination(int)
{
    terminationRequested = 1;
    if (stalledSocket >= 0)
        alarm(StallSeconds);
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
    return true;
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
