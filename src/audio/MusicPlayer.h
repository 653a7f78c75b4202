#pragma once

#include "audio/SoundStream.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace verda {

// Streams the music tracks in the background with fades between them. Its own thread wakes
// about every 100 ms to decode the buffers the source has finished and to move the fade; a
// track fades in over one second, and out over one second when another is asked for. A track
// left to play is heard to its end, and a random one follows it at once.
//
// Threads: the main thread calls the public operations, the music thread runs run() and
// update(). The lock guards every field and the stream; stop() holds it only to set
// `stopping` and releases it before joining the thread, which needs it for its last update.
class MusicPlayer : public SoundStream {
public:
    enum State { FadingIn = 0, FadingOut = 1, Playing = 2, Stopped = 3 };

    // The player, made on first use (after the sound bank, whose context it plays on); its
    // thread starts at once.
    static MusicPlayer& instance();
    static bool exists();
    // Stops the music, joins its thread and frees the player; the Game calls it at shutdown,
    // before the sound bank goes.
    static void destroyInstance();

    void addTrack(const std::string& entryName);
    // 0 silences the music and stops its thread; raising it from 0 starts the thread and the
    // first track. Between two values above 0 the gain follows at the next fade.
    void setVolume(float volume);
    // Fades over to track i; a negative i picks a random track (possibly the one playing).
    void playTrack(int index);
    // Fades in the entry when nothing plays; otherwise fades the current track out first and
    // remembers the entry (only the last one asked for) to fade in after it.
    void play(const std::string& entryName);
    // One wake of the music thread: moves the fade by `elapsed` ms and refills the stream.
    void update(int elapsed);

    // Main thread only: the music thread never changes these.
    float volume() const { return musicVolume; }
    const std::vector<std::string>& playlist() const { return tracks; }

    State state();
    bool threadRunning() const { return thread.joinable(); }

    // The thread's sleep between two wakes, and the most a single wake moves the fade.
    static constexpr int WakeInterval = 100;
    static constexpr int MaxElapsed = 300;

private:
    MusicPlayer();
    ~MusicPlayer() override;

    void start();
    void stop();
    void run();
    void playTrackLocked(int index);
    void playLocked(const std::string& entryName);
    void followEndedTrack();

    State currentState = Stopped;
    float fadeLevel = 0.0f;
    float musicVolume = 1.0f;
    std::string pending;
    bool stopping = false;
    std::thread thread;
    std::mutex lock;
    std::condition_variable wake;
    std::vector<std::string> tracks;
};

} // namespace verda
