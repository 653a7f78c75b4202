#pragma once

#include <string>
#include <vector>

namespace verda {

// Streams the music tracks in the background with fades between them.
class MusicPlayer {
public:
    static MusicPlayer& instance();
    static bool exists();
    // Stops the music and frees the player; the Game calls it at shutdown.
    static void destroyInstance();

    void addTrack(const std::string& entryName);
    // 0 silences the music and stops its thread; raising it from 0 starts the first track.
    void setVolume(float volume);
    // Fades over to track i; a negative i picks a random track.
    void playTrack(int index);

    float volume() const { return currentVolume; }
    const std::vector<std::string>& playlist() const { return tracks; }

private:
    MusicPlayer() = default;

    std::vector<std::string> tracks;
    float currentVolume = 0.0f;
};

} // namespace verda
