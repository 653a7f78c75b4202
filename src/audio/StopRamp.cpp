/*
 * Times the silencing of a source: silence() returns the moment that over() and waitOut() measure
 * from.
 */
#include "audio/StopRamp.h"

#include "platform/Clock.h"

#include <AL/al.h>

#include <algorithm>

namespace verda {

// Two updates, rounded up, and a millisecond for the clock's own rounding.
StopRamp::StopRamp(int updatesPerSecond) : length((2000 + std::max(updatesPerSecond, 1) - 1) / std::max(updatesPerSecond, 1) + 1) {}

uint32_t StopRamp::silence(unsigned source) const
{
    alSourcef(source, AL_GAIN, 0.0f);
    return millisecondsSinceStart();
}

bool StopRamp::over(uint32_t since) const
{
    // Unsigned subtraction keeps the span right when the millisecond count wraps.
    return millisecondsSinceStart() - since >= static_cast<uint32_t>(length);
}

void StopRamp::waitOut(uint32_t since) const
{
    const uint32_t passed = millisecondsSinceStart() - since;
    // Tested first, because a ramp already over would give a sleep of zero or less.
    if (passed < static_cast<uint32_t>(length))
        sleepMilliseconds(length - static_cast<int>(passed));
}

} // namespace verda
