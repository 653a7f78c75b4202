#pragma once

#include "device/SoundSource.h"

#include <cstdint>
#include <vector>

namespace verda {

class SoundBank;

// The effects' voices on the OpenAL device, played at the effects gain. A voice is one or more
// OpenAL sources bound to the same buffer of the bank: a sounding source is never cut (that
// clicks) but ramped down, so an effect played again while it sounds starts over on another
// source of its voice, and a stopped or deleted voice's sources go silent first and are
// stopped and deleted once their ramp is over.
class EffectVoices : public SoundVoices {
public:
    explicit EffectVoices(const SoundBank& bank) : bank(bank) {}
    ~EffectVoices() override;
    EffectVoices(const EffectVoices&) = delete;
    EffectVoices& operator=(const EffectVoices&) = delete;

    unsigned create(SoundEffect effect) override;
    void play(unsigned voice) override;
    void stop(unsigned voice) override;
    void destroy(unsigned voice) override;

    // Ramps every voice down, waits for the ramps and deletes every source; the bank does this
    // before it deletes the buffers the sources hold.
    void release();

private:
    // One OpenAL source of a voice, and when its gain was set to 0 if it was silenced.
    struct Source {
        unsigned name = 0;
        bool silenced = false;
        uint32_t silencedAt = 0;
    };
    struct Voice {
        SoundEffect effect = NewRootletSound;
        std::vector<Source> sources;
        bool inUse = false;
    };

    // A source of the voice that may start the effect now: one that is not playing, or one
    // that was silenced and has ramped down; a new one when none is free; null when the device
    // will make no more.
    Source* freeSource(Voice& voice);
    Source* newSource(Voice& voice);
    void silence(Source& source);
    // Deletes the sources of deleted voices whose ramps are over (all of them, after waiting,
    // with `wait`).
    void deleteRetired(bool wait);
    Voice* find(unsigned voice);

    const SoundBank& bank;
    std::vector<Voice> voices; // a voice's handle is its index + 1
    std::vector<Source> retired;
};

// The gain every effect plays with: the settings' volume, 0 .. 1.
extern float effectsGain;

} // namespace verda
