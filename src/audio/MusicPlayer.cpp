/*
 * Runs the music as a small state machine that fades between tracks. A request made while Stopped
 * opens its entry at once; in the other states it waits in `pending` until update(), on the music
 * thread, has faded the current track out. The stream's gain is the volume times the fade level.
 * The mutex is not recursive, so playTrackLocked(), playLocked() and followEndedTrack() expect it
 * held, while start(), stop() and update() take it themselves.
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

MusicPlayer::MusicPlayer() : SoundStream(SoundBank::instance().stopRamp())
{
    start();
}

MusicPlayer::~MusicPlayer()
{
    // Joins the thread first, while the stream and the fields it works on still exist.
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
        std::lock_guard<std::mutex> guard(lock);
        old = musicVolume;
        musicVolume = volume;
    }
    // start() and stop() lock for themselves, so they are called after the guard above is gone.
    // Acting only on a crossing of 0 also keeps start() from assigning over a running thread,
    // which would end the process.
    if (volume <= 0.0f && old > 0.0f)
        stop();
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
    if (tracks.empty() || musicVolume <= 0.0f)
        return;
    const int count = static_cast<int>(tracks.size());
    if (index < 0)
        index = rand() % count;
    // The index wraps: with 3 tracks, 4 plays tracks[1].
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
        // A track that ended by itself leaves the gain up; without this the next one would begin
        // loud instead of fading in from 0.
        setGain(0.0f);
        open(entryName);
        currentState = FadingIn;
    } else {
        pending = entryName;
        // The fade level is kept, so a fade-in interrupted at 0.4 turns round there and is out
        // after 0.4 s.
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
    // Cleared before the thread exists, or run() would return at its first check.
    stopping = false;
    thread = std::thread(&MusicPlayer::run, this);
}

void MusicPlayer::stop()
{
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
    fadeLevel = 0.0f;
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
        // The unsigned difference stays right when the clock wraps: from 4294967290 to 94 is 100
        // ms.
        const int elapsed = static_cast<int>(std::min<uint32_t>(now - last, MaxElapsed));
        {
            std::lock_guard<std::mutex> guard(lock);
            if (stopping)
                return;
        }
        update(elapsed);
        {
            std::unique_lock<std::mutex> guard(lock);
            // The lock is free during the sleep, so the main thread can get in. The predicate ends
            // the wait at once if `stopping` was set before it began.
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
    const float step = static_cast<float>(elapsed) * 0.001f;
    switch (currentState) {
    case FadingIn:
        fadeLevel += step;
        if (fadeLevel >= 1.0f) {
            fadeLevel = 1.0f;
            currentState = Playing;
        }
        setGain(musicVolume * fadeLevel);
        if (!refill())
            followEndedTrack();
        break;
    case FadingOut:
        // The fade reached 0 at the last wake, and the device has ramped the track out since.
        if (fadeLevel <= 0.0f) {
            if (!pending.empty()) {
                open(pending);
                pending.clear();
                currentState = FadingIn;
            } else {
                currentState = Stopped;
            }
            return;
        }
        fadeLevel -= step;
        if (fadeLevel <= 0.0f) {
            fadeLevel = 0.0f;
            setGain(0.0f);
            // The next entry waits for the next wake, so that open() seldom has to sleep out the
            // ramp with the lock held.
            return;
        }
        setGain(musicVolume * fadeLevel);
        // The queue holds about half a second, less than a full fade, so it still needs filling.
        // An ended track needs no follower here: the fade goes on to `pending`.
        refill();
        break;
    case Playing:
        if (!refill())
            followEndedTrack();
        break;
    case Stopped:
        break;
    }
}

// The track was heard to its last sample, which its ending has brought down to silence: a
// random one follows at once with its fade-in, maybe the same one again.
void MusicPlayer::followEndedTrack()
{
    // Stopped makes playLocked() open the next track at once; in another state it would begin a
    // fade-out of a track already over.
    currentState = Stopped;
    playTrackLocked(-1);
}

} // namespace verda
