#pragma once

#include "device/SoundResource.h"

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

// The sound device as the objects that make sounds see it: voices, each bound to one of the
// bank's effects. The sound bank installs its voices when it has a device; until then (and in
// tools and tests that build worlds without a game) there are none and every voice is silent.
class SoundVoices {
public:
    virtual ~SoundVoices() = default;

    // A new voice bound to an effect; 0 when none can be made.
    virtual unsigned create(SoundEffect effect) = 0;
    // Restarts the voice's effect from its beginning; nothing while the effects are muted.
    virtual void play(unsigned voice) = 0;
    // Silences the voice: what it plays fades out within a few hundredths of a second.
    virtual void stop(unsigned voice) = 0;
    // Silences the voice and deletes it.
    virtual void destroy(unsigned voice) = 0;

    // The voices sources are made with now; null when there is no sound device.
    static SoundVoices* installed() { return current; }
    static void install(SoundVoices* voices) { current = voices; }

private:
    static inline SoundVoices* current = nullptr;
};

// One playing voice bound once to an effect of the sound bank. Owned by the object that
// makes the sound (a planet, the world, the tutorial).
class SoundSource : public SoundResource {
public:
    SoundSource() = default;
    ~SoundSource() override;

    // Creates the voice and binds it to the effect; done once by the owner. Nothing while
    // there are no voices to make it with.
    void bind(SoundEffect effect);
    // Restarts the effect from its beginning at the effects gain; nothing while the gain is 0.
    void play();
    // Silences the voice: what it plays fades out within a few hundredths of a second.
    void stop();
    // Silences the voice and deletes it.
    void release() override;

    // The sound device's handle of the voice, 0 when none.
    unsigned name() const { return source; }

private:
    unsigned source = 0;
};

} // namespace verda
