#include "audio/EffectVoices.h"

#include "audio/SoundBank.h"

#include <AL/al.h>

namespace verda {

float effectsGain = 1.0f;

unsigned EffectVoices::create(SoundEffect effect)
{
    ALuint source = 0;
    alGenSources(1, &source);
    if (source != 0)
        alSourcei(source, AL_BUFFER, static_cast<ALint>(bank.effect(effect).name()));
    return source;
}

void EffectVoices::play(unsigned voice)
{
    if (effectsGain <= 0.0f)
        return;
    ALint state = 0;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        alSourceStop(voice);
    alSourcef(voice, AL_GAIN, effectsGain);
    alSourcePlay(voice);
}

void EffectVoices::stop(unsigned voice)
{
    alSourceStop(voice);
}

void EffectVoices::destroy(unsigned voice)
{
    alSourceStop(voice);
    alDeleteSources(1, &voice);
}

} // namespace verda
