#include "platform/Clock.h"

#include <cerrno>
#include <ctime>

namespace verda {

namespace {

uint64_t monotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

// Taken on first use, which the static below makes happen during static initialisation even
// when another translation unit's initialiser asks for the time first.
uint64_t startTick()
{
    static const uint64_t tick = monotonicMilliseconds();
    return tick;
}

const uint64_t programStart = startTick();

} // namespace

uint32_t millisecondsSinceStart()
{
    return static_cast<uint32_t>(monotonicMilliseconds() - startTick());
}

void sleepMilliseconds(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    timespec remaining{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

} // namespace verda
