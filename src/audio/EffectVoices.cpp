/*
 * Plays sound effects through OpenAL sources, each effect known to callers by a numeric handle. An
 * effect keeps a list of sources, so a restart can begin on one while the previous sound ramps
 * down on another. Destroyed effects hand their sources to a shared retired list, which later
 * calls empty once the ramps are over.
 */
#include "audio/EffectVoices.h"

#include "audio/SoundBank.h"

#include <AL/al.h>

namespace verda {

// Read when an effect starts; at zero or below, play returns before touching what already sounds.
float effectsGain = 1.0f;

namespace {

bool isPlaying(unsigned source)
{
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

} // namespace

EffectVoices::~EffectVoices()
{
    release();
}

unsigned EffectVoices::create(SoundEffect effect)
{
    deleteRetired(false);
    std::size_t slot = 0;
    while (slot < voices.size() && voices[slot].inUse)
        ++slot;
    if (slot == voices.size())
        voices.emplace_back();
    Voice& voice = voices[slot];
    voice.effect = effect;
    // On failure the slot stays unused, so the next create takes it again.
    if (!newSource(voice))
        return 0;
    voice.inUse = true;
    return static_cast<unsigned>(slot + 1);
}

void EffectVoices::play(unsigned handle)
{
    if (effectsGain <= 0.0f)
        return;
    Voice* voice = find(handle);
    if (!voice)
        return;
    deleteRetired(false);
    // What still sounds ramps down while the effect starts over beside it.
    for (Source& source : voice->sources)
        if (!source.silenced && isPlaying(source.name))
            silence(source);
    // The first source always exists here, because create marks a voice in use only after making
    // one.
    Source* source = freeSource(*voice);
    if (!source)
        source = &voice->sources.front(); // the device makes no more sources: cut the first
    // Not heard any more, if it still plays: its ramp is over (or the device left no choice).
    alSourceStop(source->name);
    alSourcef(source->name, AL_GAIN, effectsGain);
    alSourcePlay(source->name);
    source->silenced = false;
}

void EffectVoices::stop(unsigned handle)
{
    if (Voice* voice = find(handle))
        for (Source& source : voice->sources)
            if (!source.silenced && isPlaying(source.name))
                silence(source);
}

void EffectVoices::destroy(unsigned handle)
{
    Voice* voice = find(handle);
    if (!voice)
        return;
    // Must come before the sources are copied and the voice is marked unused: the copies carry the
    // ramp's start time, and stop finds only voices in use.
    stop(handle);
    retired.insert(retired.end(), voice->sources.begin(), voice->sources.end());
    voice->sources.clear();
    voice->inUse = false;
    deleteRetired(false);
}

void EffectVoices::release()
{
    for (std::size_t i = 0; i < voices.size(); ++i)
        if (voices[i].inUse)
            destroy(static_cast<unsigned>(i + 1));
    voices.clear();
    deleteRetired(true);
}

EffectVoices::Source* EffectVoices::freeSource(Voice& voice)
{
    const StopRamp& ramp = bank.stopRamp();
    for (Source& source : voice.sources)
        if (!isPlaying(source.name) || (source.silenced && ramp.over(source.silencedAt)))
            return &source;
    // Replaying during a ramp adds a second source; a play after that ramp reuses the first.
    return newSource(voice);
}

EffectVoices::Source* EffectVoices::newSource(Voice& voice)
{
    ALuint name = 0;
    alGenSources(1, &name);
    if (name == 0) {
        // Clears the error so that a later check does not take it for its own.
        alGetError();
        return nullptr;
    }
    alSourcei(name, AL_BUFFER, static_cast<ALint>(bank.effect(voice.effect).name()));
    voice.sources.push_back({name, false, 0});
    return &voice.sources.back();
}

void EffectVoices::silence(Source& source)
{
    source.silencedAt = bank.stopRamp().silence(source.name);
    source.silenced = true;
}

void EffectVoices::deleteRetired(bool wait)
{
    const StopRamp& ramp = bank.stopRamp();
    std::size_t kept = 0;
    for (Source& source : retired) {
        const bool heard = source.silenced && isPlaying(source.name);
        if (heard && wait)
            ramp.waitOut(source.silencedAt);
        if (heard && !wait && !ramp.over(source.silencedAt)) {
            // Packs survivors to the front: if only the second of three still ramps, it moves to
            // index 0 and the list shrinks to one.
            retired[kept++] = source;
            continue;
        }
        alSourceStop(source.name);
        alDeleteSources(1, &source.name);
    }
    retired.resize(kept);
}

EffectVoices::Voice* EffectVoices::find(unsigned handle)
{
    // Handles are slot numbers plus one, so 0 means none, and a destroyed effect's number can
    // return for a new one.
    if (handle == 0 || handle > voices.size() || !voices[handle - 1].inUse)
        return nullptr;
    return &voices[handle - 1];
}

} // namespace verda
