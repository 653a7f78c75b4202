#pragma once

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

// One playing voice bound once to an effect of the sound bank. Owned by the object that
// makes the sound (a planet, the world, the tutorial).
class SoundSource {
public:
    SoundSource() = default;
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    // Creates the voice and binds it to the effect; done once by the owner.
    void bind(SoundEffect effect);
    // Restarts the effect from its beginning at the effects gain; nothing while the gain is 0.
    void play();
    void stop();

private:
    unsigned source = 0;
};

// The gain every effect plays with: the settings' volume, 0 .. 1.
extern float effectsGain;

} // namespace verda
