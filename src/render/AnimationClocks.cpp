/*
 * Advances the shader clocks by frame time and counts frames between noise refreshes.
 */
#include "render/AnimationClocks.h"

#include "core/Angles.h"

#include <cmath>

namespace verda {

namespace {

float wrapAngle(float angle)
{
    // Rounding down also brings negative angles into 0 to TwoPi.
    return angle - TwoPi * std::floor(angle / TwoPi);
}

} // namespace

void AnimationClocks::advance(int dt)
{
    const float step = static_cast<float>(dt);
    now.clock += step * 0.0125f;
    if (now.clock > 1000.0f)
        now.clock = 0.0f;
    now.midPhase = wrapAngle(now.midPhase + step * 0.00125f);
    now.slowPhase = wrapAngle(now.slowPhase + step * 0.00025f);
    now.glacialPhase = wrapAngle(now.glacialPhase + step * 0.000025f);
}

bool AnimationClocks::noiseDue()
{
    // From 3 the first call refreshes at once; from 0 the next gives 1, false, then 2, true.
    ++noiseCountdown;
    if (noiseCountdown < 2)
        return false;
    noiseCountdown = 0;
    return true;
}

} // namespace verda
