#include "audio/MusicPlayer.h"

#include "audio/SoundBank.h"

namespace verda {

namespace {
MusicPlayer* player = nullptr;
}

MusicPlayer& MusicPlayer::instance()
{
    if (!player) {
        SoundBank::instance();
        player = new MusicPlayer();
    }
    return *player;
}

bool MusicPlayer::exists()
{
    return player != nullptr;
}

void MusicPlayer::destroyInstance()
{
    delete player;
    player = nullptr;
}

void MusicPlayer::addTrack(const std::string& entryName)
{
    tracks.push_back(entryName);
}

void MusicPlayer::setVolume(float volume)
{
    currentVolume = volume;
}

// Music streaming is not wired up yet; the playlist and volume are kept for when it is.
void MusicPlayer::playTrack(int /*index*/) {}

} // namespace verda
