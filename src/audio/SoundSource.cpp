#include "audio/SoundSource.h"

namespace verda {

float effectsGain = 1.0f;

// Sound output is not wired up yet: every voice stays silent and every call returns at once,
// which is also how the game behaves on a machine without an audio device.
SoundSource::~SoundSource() = default;

void SoundSource::bind(SoundEffect /*effect*/) {}

void SoundSource::play() {}

void SoundSource::stop() {}

} // namespace verda
