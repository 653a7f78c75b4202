#pragma once

#include "device/SoundSource.h"

namespace verda {

class SoundBank;

// The effects' voices on the OpenAL device: each an OpenAL source bound to one of the bank's
// buffers, played at the effects gain.
class EffectVoices : public SoundVoices {
public:
    explicit EffectVoices(const SoundBank& bank) : bank(bank) {}

    unsigned create(SoundEffect effect) override;
    void play(unsigned voice) override;
    void stop(unsigned voice) override;
    void destroy(unsigned voice) override;

private:
    const SoundBank& bank;
};

// The gain every effect plays with: the settings' volume, 0 .. 1.
extern float effectsGain;

} // namespace verda
