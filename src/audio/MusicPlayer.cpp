/*
 * Drives a fade state machine from a background thread. A request opens its track at once when the
 * player is stopped; otherwise it waits in `pending` while update() fades the current one out,
 * then opens it and fades it in. Taking the volume to 0 ends the thread, and raising it again
 * starts a new one. Methods ending in Locked expect the caller to hold the lock, which is not
 * recursive.
 */
#include "audio/MusicPlayer.h"

#include "audio/SoundBank.h"
#include "core/Random.h"
#include "platform/Clock.h"
#include "platform/ThreadTimes.h"

#include <algorithm>
#include <chrono>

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

MusicPlayer::MusicPlayer()
{
    start();
}

MusicPlayer::~MusicPlayer()
{
    // The thread must be joined before the stream it refills is released.
    stop();
    SoundStream::release();
}

void MusicPlayer::addTrack(const std::string& entryName)
{
    std::lock_guard<std::mutex> guard(lock);
    tracks.push_back(entryName);
}

void MusicPlayer::setVolume(float volume)
{
    float old = 0.0f;
    {
        // The lock is held only for the swap, since stop() and start() take it themselves and
        // would deadlock.
        std::lock_guard<std::mutex> guard(lock);
        old = musicVolume;
        musicVolume = volume;
    }
    if (volume <= 0.0f && old > 0.0f)
        stop();
    // Only a crossing of 0 starts a thread: going from 0.5 to 0.8 just stores the value. Assigning
    // over a thread that is still joinable would terminate the process.
    if (volume > 0.0f && old <= 0.0f) {
        start();
        playTrack(0);
    }
}

void MusicPlayer::playTrack(int index)
{
    std::lock_guard<std::mutex> guard(lock);
    playTrackLocked(index);
}

void MusicPlayer::playTrackLocked(int index)
{
    // The empty check also protects the remainder below from a division by zero.
    if (tracks.empty() || musicVolume <= 0.0f)
        return;
    const int count = static_cast<int>(tracks.size());
    if (index < 0)
        index = rand() % count;
    // The index wraps round: with 3 tracks, 4 plays track 1.
    playLocked(tracks[static_cast<std::size_t>(index % count)]);
}

void MusicPlayer::play(const std::string& entryName)
{
    std::lock_guard<std::mutex> guard(lock);
    playLocked(entryName);
}

void MusicPlayer::playLocked(const std::string& entryName)
{
    if (currentState == Stopped) {
        fadeLevel = 0.0f;
        setGain(0.0f);
        open(entryName);
        currentState = FadingIn;
    } else {
        // The fade-out begins at the current level, so a track only 0.4 faded in is gone after 0.4
        // seconds.
        pending = entryName;
        currentState = FadingOut;
    }
}

MusicPlayer::State MusicPlayer::state()
{
    std::lock_guard<std::mutex> guard(lock);
    return currentState;
}

void MusicPlayer::start()
{
    std::lock_guard<std::mutex> guard(lock);
    setGain(musicVolume * fadeLevel);
    // Cleared before the thread exists, or run() could see the old request and return at once.
    stopping = false;
    thread = std::thread(&MusicPlayer::run, this);
}

void MusicPlayer::stop()
{
    // Not joinable after an earlier stop, as when the player is destroyed while the volume is 0.
    if (thread.joinable()) {
        {
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }
    std::lock_guard<std::mutex> guard(lock);
    currentState = Stopped;
    // Qualified because the plain name would call this method again.
    SoundStream::stop();
}

// The music thread: a wake every 100 ms (sooner when told to stop). A stall of the machine is
// counted as at most 300 ms, so a fade never jumps by more than 0.3.
void MusicPlayer::run()
{
    nameCurrentThread("verda-music");
    uint32_t last = millisecondsSinceStart();
    for (;;) {
        const uint32_t now = millisecondsSinceStart();
        // Unsigned subtraction stays right when the counter wraps: from 4294967290 to 10 is 16 ms.
        const int elapsed = static_cast<int>(std::min<uint32_t>(now - last, MaxElapsed));
        {
            std::lock_guard<std::mutex> guard(lock);
            if (stopping)
                return;
        }
        update(elapsed);
        {
            std::unique_lock<std::mutex> guard(lock);
            // The predicate is tested before sleeping, so a stop requested during update() is not
            // missed.
            wake.wait_for(guard, std::chrono::milliseconds(WakeInterval), [this] { return stopping; });
        }
        last = now;
    }
}

void MusicPlayer::update(int elapsed)
{
    std::lock_guard<std::mutex> guard(lock);
    if (musicVolume <= 0.0f)
        return;
    // A full fade is 1.0 per second, so a 100 ms wake moves it by 0.1.
    const float step = static_cast<float>(elapsed) * 0.001f;
    switch (currentState) {
    case FadingIn:
        fadeLevel += step;
        if (fadeLevel >= 1.0f) {
            fadeLevel = 1.0f;
            currentState = Playing;
        }
        setGain(musicVolume * fadeLevel);
        refill();
        break;
    case FadingOut:
        fadeLevel -= step;
        if (fadeLevel <= 0.0f) {
            fadeLevel = 0.0f;
            setGain(0.0f);
            if (!pending.empty()) {
                open(pending);
                pending.clear();
                currentState = FadingIn;
            } else {
                currentState = Stopped;
            }
            // A newly opened track gets its first refill from update() on the next wake, in
            // FadingIn.
            return;
        }
        setGain(musicVolume * fadeLevel);
        refill();
        break;
    // A follow-up chosen here still passes through `pending` and a fade-out, because the state is
    // not Stopped.
    case Playing:
        // The track has no whole buffer left: a random one follows, maybe the same again.
        if (!refill())
            playTrackLocked(-1);
        break;
    case Stopped:
        break;
    }
}

} // namespace verda
