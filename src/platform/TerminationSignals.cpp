#include "platform/TerminationSignals.h"

#include <csignal>
#include <initializer_list>

namespace verda {

namespace {

volatile std::sig_atomic_t terminationRequested = 0;

void requestTermination(int)
{
    terminationRequested = 1;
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

void ignoreBrokenPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace verda
