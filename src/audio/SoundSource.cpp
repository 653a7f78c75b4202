/*
 * Plays one effect through one OpenAL source. bind() creates the source and attaches the bank's
 * buffer, after which play() can restart it any number of times; while the name is 0, play(),
 * stop() and release() do nothing.
 */
#include "audio/SoundSource.h"

#include "audio/SoundBank.h"

#include <AL/al.h>

namespace verda {

float effectsGain = 1.0f;

SoundSource::~SoundSource()
{
    release();
}

void SoundSource::bind(SoundEffect effect)
{
    // Testing exists() first keeps instance() below from creating a bank.
    if (source != 0 || !SoundBank::exists())
        return;
    alGenSources(1, &source);
    if (source != 0)
        alSourcei(source, AL_BUFFER, static_cast<ALint>(SoundBank::instance().effect(effect).name()));
}

void SoundSource::play()
{
    if (effectsGain <= 0.0f || source == 0)
        return;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        alSourceStop(source);
    alSourcef(source, AL_GAIN, effectsGain);
    alSourcePlay(source);
}

void SoundSource::stop()
{
    if (source != 0)
        alSourceStop(source);
}

void SoundSource::release()
{
    if (source != 0) {
        alSourceStop(source);
        alDeleteSources(1, &source);
        source = 0;
    }
}

} // namespace verda
