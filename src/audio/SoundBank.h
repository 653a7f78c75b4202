#pragma once

namespace verda {

// The process's effects, decoded once. Created on first use by whoever needs sound.
class SoundBank {
public:
    static SoundBank& instance();
    static bool exists();
    // Closes the audio device; the Game calls it at shutdown after the music player is gone.
    static void destroyInstance();

private:
    SoundBank() = default;
};

} // namespace verda
