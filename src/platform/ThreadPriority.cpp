#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace verda {

namespace {

// Ten steps of niceness give the thread about a tenth of a core's share against a thread at
// the normal priority, and the whole core when nothing else runs.
constexpr int NicenessSteps = 10;

} // namespace

bool lowerCurrentThreadPriority()
{
    // On Linux a thread's niceness is its own: setpriority with the thread's id changes it
    // alone, not the process. Raising it needs no privilege.
    const id_t thread = static_cast<id_t>(gettid());
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (current == -1 && errno != 0)
        return false;
    return setpriority(PRIO_PROCESS, thread, current + NicenessSteps) == 0;
}

} // namespace verda
