#pragma once

#include "audio/SoundResource.h"

namespace verda {

// The bank's effects, in the bank's order.
enum SoundEffect {
    NewRootletSound = 0,
    OutRootletSound = 1,
    WeakTreeSound = 2,
    KillTreeSound = 3,
    StartLevelSound = 4,
    LevelCompleteSound = 5,
    GameOverSound = 6,
    PapapamSound = 7,
};

inline constexpr int SoundEffectCount = 8;

// One playing voice bound once to an effect of the sound bank. Owned by the object that
// makes the sound (a planet, the world, the tutorial).
class SoundSource : public SoundResource {
public:
    SoundSource() = default;
    ~SoundSource() override;

    // Creates the voice and binds it to the effect; done once by the owner. Nothing while
    // no sound bank exists (tools and tests that build worlds without a game stay silent).
    void bind(SoundEffect effect);
    // Restarts the effect from its beginning at the effects gain; nothing while the gain is 0.
    void play();
    void stop();
    // Stops the voice and deletes it.
    void release() override;

    // The OpenAL source name, 0 when none.
    unsigned name() const { return source; }

private:
    unsigned source = 0;
};

// The gain every effect plays with: the settings' volume, 0 .. 1.
extern float effectsGain;

} // namespace verda
