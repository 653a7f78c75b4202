#include "device/SoundSource.h"

namespace verda {

SoundSource::~SoundSource()
{
    release();
}

void SoundSource::bind(SoundEffect effect)
{
    if (source == 0)
        if (SoundVoices* voices = SoundVoices::installed())
            source = voices->create(effect);
}

// A voice outlives its device only at the very end (the bank closes after the chapters go);
// then there is nothing left to play or stop it on.
void SoundSource::play()
{
    if (SoundVoices* voices = SoundVoices::installed(); voices && source != 0)
        voices->play(source);
}

void SoundSource::stop()
{
    if (SoundVoices* voices = SoundVoices::installed(); voices && source != 0)
        voices->stop(source);
}

void SoundSource::release()
{
    if (SoundVoices* voices = SoundVoices::installed(); voices && source != 0)
        voices->destroy(source);
    source = 0;
}

} // namespace verda
