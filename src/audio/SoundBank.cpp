#include "audio/SoundBank.h"

#include "platform/DebugOutput.h"

namespace verda {

namespace {
SoundBank* bank = nullptr;
}

const char* const SoundBank::EffectFiles[SoundEffectCount] = {
    "newRootlet.ogg", "outRootlet.ogg", "weakTree.ogg", "killTree.ogg",
    "startLevel.ogg", "levelComplete.ogg", "gameOver.ogg", "papapam.ogg",
};

SoundBank& SoundBank::instance()
{
    if (!bank)
        bank = new SoundBank();
    return *bank;
}

bool SoundBank::exists()
{
    return bank != nullptr;
}

void SoundBank::destroyInstance()
{
    delete bank;
    bank = nullptr;
}

// Sound is optional: without a device (or when it cannot take a context) no context is
// current, every later OpenAL call does nothing, and the game runs silently.
SoundBank::SoundBank()
{
    device = alcOpenDevice(nullptr);
    if (!device) {
        debugOutput("Sound: no audio device; the game runs silently");
        return;
    }
    const ALCint attributes[] = {ALC_FREQUENCY, OutputRate, 0};
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        debugOutput("Sound: the audio device cannot play; the game runs silently");
        if (context)
            alcDestroyContext(context);
        context = nullptr;
        return;
    }
    ALCint updates = 0;
    alcGetIntegerv(device, ALC_REFRESH, 1, &updates);
    if (updates > 0)
        ramp = StopRamp(updates);
    for (int i = 0; i < SoundEffectCount; ++i)
        effects[i].load(std::string("assets/sounds/") + EffectFiles[i]);
    SoundVoices::install(&voices);
}

SoundBank::~SoundBank()
{
    if (SoundVoices::installed() == &voices)
        SoundVoices::install(nullptr);
    // The voices' sources hold the buffers; they go first.
    voices.release();
    for (SoundBuffer& buffer : effects)
        buffer.release();
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device)
        alcCloseDevice(device);
}

} // namespace verda
