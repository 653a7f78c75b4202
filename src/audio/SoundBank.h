#pragma once

#include "audio/EffectVoices.h"
#include "audio/SoundBuffer.h"
#include "audio/StopRamp.h"
#include "device/SoundSource.h"

#include <AL/alc.h>

namespace verda {

// The process's audio device and its context, and the eight effects decoded once, in the
// order of SoundEffect. Created on first use by whoever needs sound: the Game's volume
// setting or the music player.
class SoundBank {
public:
    static SoundBank& instance();
    static bool exists();
    // Closes the audio device; the Game calls it at shutdown after the music player is gone.
    static void destroyInstance();

    const SoundBuffer& effect(SoundEffect which) const { return effects[which]; }
    // False when no audio device could be opened: the game runs silently.
    bool hasDevice() const { return context != nullptr; }
    // How long the device takes to ramp a silenced source down, so that it can be stopped.
    const StopRamp& stopRamp() const { return ramp; }

    // The archive entry each effect is read from.
    static const char* const EffectFiles[SoundEffectCount];
    // The output rate the context asks for, the rate the effects and the music are made at:
    // the whole band a desktop's or a laptop's speakers play.
    static constexpr int OutputRate = 48000;

private:
    SoundBank();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    StopRamp ramp;
    SoundBuffer effects[SoundEffectCount];
    // Installed for every sound source while the device can play.
    EffectVoices voices{*this};
};

} // namespace verda
