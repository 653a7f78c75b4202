// The music as the player hears it, measured in the device's output: fades in over a second,
// fades the old track out before the next, stops with its thread at volume 0 (ramping down,
// not cut) and comes back with the first track, and plays a track to its last sample before
// the next one follows.
#include "SoundDeviceFixture.h"

#include <algorithm>
#include <cstdio>

namespace verda {
namespace {

using test::ToneRate;

const std::string TrackA = "assets/music/a.ogg"; // 440 Hz
const std::string TrackB = "assets/music/b.ogg"; // 660 Hz
const std::string TrackC = "assets/music/c.ogg"; // 880 Hz
const std::string EndingTrack = "assets/music/ending.ogg"; // 550 Hz, then its last part at 770 Hz

// Below this share of the full level a tone is not heard while another one plays: a loaded
// machine's mixer can click as it catches up, which spreads a few hundredths of the playing
// tone's level over every frequency (CI heard 2.4 %). A track that went on, or began early,
// sounds far above it.
constexpr double UnheardBesideAnother = 0.1;

std::string steadyTone(double hz, double seconds)
{
    return test::oggOf({test::tone(hz, seconds, seconds, 0.5f, ToneRate)}, ToneRate);
}

// At the game's rate, so that the stream's buffers hold what they hold in the game: 2.3 s of
// mono are four whole buffers and a last part of 0.25 s, whose final 0.2 s sound at 770 Hz.
constexpr int GameRate = 48000;
constexpr double EndingSeconds = 2.3;
constexpr double LastPartSeconds = 0.2;

std::string endingTrack()
{
    std::vector<float> samples = test::tone(550.0, EndingSeconds, EndingSeconds, 0.5f, GameRate);
    const std::vector<float> last = test::tone(770.0, LastPartSeconds, LastPartSeconds, 0.5f, GameRate);
    std::copy(last.begin(), last.end(), samples.end() - static_cast<std::ptrdiff_t>(last.size()));
    return test::oggOf({samples}, GameRate);
}

class MusicPlayerThreads : public test::SoundDeviceFixture {
protected:
    void SetUp() override
    {
        openDevice({{TrackA, steadyTone(440.0, 20.0)},
                    {TrackB, steadyTone(660.0, 20.0)},
                    {TrackC, steadyTone(880.0, 20.0)},
                    {EndingTrack, endingTrack()}});
    }
    MusicPlayer& player(const std::vector<std::string>& tracks)
    {
        MusicPlayer& music = MusicPlayer::instance();
        for (const std::string& track : tracks)
            music.addTrack(track);
        return music;
    }
};

// The first time a tone's level passes a share of its full level, scanning in 10 ms steps.
double firstPassing(const test::Capture& capture, double hz, double share, double full, double from, double to)
{
    for (double t = from; t + 0.05 <= to; t += 0.01)
        if (capture.toneLevel(hz, t, 0.05) >= share * full)
            return t;
    return to;
}

TEST_F(MusicPlayerThreads, ATrackFadesInOverAboutASecond)
{
    MusicPlayer& music = player({TrackA});
    clock.waitUntil(0.3);
    music.playTrack(0);
    EXPECT_EQ(music.state(), MusicPlayer::FadingIn);
    clock.waitUntil(3.0);
    EXPECT_EQ(music.state(), MusicPlayer::Playing);
    const test::Capture capture = closeDevice();

    double full = 0.0;
    for (double t = 2.0; t < 2.8; t += 0.1)
        full = std::max(full, capture.toneLevel(440.0, t, 0.05));
    ASSERT_GT(full, 0.1) << "the track was not heard";
    EXPECT_LT(test::loudestTone(capture, 440.0, 0.0, 0.25), 0.02 * full) << "sound before the track was asked for";
    const double start = firstPassing(capture, 440.0, 0.08, full, 0.0, 3.0);
    const double half = firstPassing(capture, 440.0, 0.5, full, 0.0, 3.0);
    const double top = firstPassing(capture, 440.0, 0.95, full, 0.0, 3.0);
    EXPECT_NEAR(start, 0.35, 0.2);
    EXPECT_NEAR(half - start, 0.4, 0.2);
    EXPECT_NEAR(top - start, 0.85, 0.25);
}

TEST_F(MusicPlayerThreads, VolumeZeroStopsTheThreadAndTheSoundAndOneBringsTheFirstTrackBack)
{
    MusicPlayer& music = player({TrackA, TrackB});
    clock.waitUntil(0.2);
    music.playTrack(1);
    clock.waitUntil(1.6);
    music.setVolume(0.0f);
    EXPECT_FALSE(music.threadRunning());
    EXPECT_EQ(music.state(), MusicPlayer::Stopped);
    music.playTrack(1);
    EXPECT_EQ(music.state(), MusicPlayer::Stopped) << "a track was asked for at volume 0";
    clock.waitUntil(2.6);
    music.setVolume(1.0f);
    EXPECT_TRUE(music.threadRunning());
    clock.waitUntil(4.4);
    const test::Capture capture = closeDevice();

    const double full = test::loudestTone(capture, 660.0, 1.2, 1.6);
    ASSERT_GT(full, 0.1);
    // The device's mixer may run up to half a second behind the clock on a loaded machine
    // (or under ThreadSanitizer); a track that went on would still sound at full level.
    EXPECT_LT(test::loudestTone(capture, 660.0, 2.1, 4.4), UnheardBesideAnother * full)
        << "track 1 went on after volume 0";
    EXPECT_LT(test::loudestTone(capture, 440.0, 2.1, 2.6), 0.02 * full) << "sound at volume 0";
    EXPECT_GT(test::loudestTone(capture, 440.0, 3.9, 4.35), 0.85 * full) << "track 0 did not come back";
}

TEST_F(MusicPlayerThreads, AChangeFadesTheOldTrackOutFirstAndKeepsTheLastAsked)
{
    MusicPlayer& music = player({TrackA, TrackB, TrackC});
    clock.waitUntil(0.2);
    music.playTrack(0);
    clock.waitUntil(1.6);
    music.playTrack(1);
    music.playTrack(2);
    EXPECT_EQ(music.state(), MusicPlayer::FadingOut);
    clock.waitUntil(4.6);
    const test::Capture capture = closeDevice();

    const double full = test::loudestTone(capture, 440.0, 1.2, 1.6);
    ASSERT_GT(full, 0.1);
    const double midFade = capture.toneLevel(440.0, 2.05, 0.05);
    EXPECT_GT(midFade, 0.25 * full) << "the old track stopped at once";
    EXPECT_LT(midFade, 0.85 * full) << "the old track did not fade";
    EXPECT_LT(test::loudestTone(capture, 440.0, 2.8, 4.6), UnheardBesideAnother * full) << "the old track went on";
    EXPECT_LT(test::loudestTone(capture, 880.0, 1.5, 2.5), UnheardBesideAnother * full) << "the new track began during the fade-out";
    EXPECT_GT(test::loudestTone(capture, 880.0, 4.1, 4.55), 0.85 * full) << "the last track asked for is not heard";
    EXPECT_LT(test::loudestTone(capture, 660.0, 0.0, 4.6), UnheardBesideAnother * full) << "a replaced request was played";
}

TEST_F(MusicPlayerThreads, AVolumeChangeWhilePlayingWaitsForTheNextFade)
{
    MusicPlayer& music = player({TrackA, TrackB});
    clock.waitUntil(0.2);
    music.playTrack(0);
    clock.waitUntil(1.6);
    music.setVolume(0.5f);
    clock.waitUntil(2.4);
    music.playTrack(1);
    clock.waitUntil(4.8);
    const test::Capture capture = closeDevice();
    const double full = test::loudestTone(capture, 440.0, 1.2, 1.6);
    ASSERT_GT(full, 0.1);
    EXPECT_NEAR(test::loudestTone(capture, 440.0, 1.8, 2.4) / full, 1.0, 0.1) << "the gain changed before a fade";
    EXPECT_NEAR(test::loudestTone(capture, 660.0, 4.3, 4.75) / full, 0.5, 0.1) << "the next track ignores the volume";
}

TEST_F(MusicPlayerThreads, AMissingTrackPlaysSilenceUntilTheNextOne)
{
    MusicPlayer& music = player({"assets/music/missing.ogg", TrackA});
    clock.waitUntil(0.2);
    music.playTrack(0);
    clock.waitUntil(1.5);
    EXPECT_EQ(music.state(), MusicPlayer::Playing);
    music.playTrack(1);
    clock.waitUntil(4.0);
    EXPECT_EQ(music.state(), MusicPlayer::Playing);
    const test::Capture capture = closeDevice();
    EXPECT_LT(capture.rms(0.0, 2.4), 0.001);
    EXPECT_GT(test::loudestTone(capture, 440.0, 3.6, 4.0), 0.1);
}

TEST_F(MusicPlayerThreads, ATrackIsHeardToItsLastSampleAndTheNextFollowsWithinASecond)
{
    // Two tracks: the one that follows is the music thread's first random pick, the second
    // track, neither the first of the playlist nor the ended one again.
    MusicPlayer& music = player({EndingTrack, TrackB});
    clock.waitUntil(0.2);
    music.playTrack(0);
    clock.waitUntil(4.8);
    const test::Capture capture = closeDevice();

    const double full = test::loudestTone(capture, 550.0, 1.4, 2.0);
    ASSERT_GT(full, 0.1) << "the track was not heard";
    // The last part, shorter than a whole buffer, is played, and at the track's level.
    const double lastPartAt = firstPassing(capture, 770.0, 0.5, full, 1.5, 4.8);
    ASSERT_LT(lastPartAt, 4.8) << "the track's last part was not played";
    EXPECT_GT(test::loudestTone(capture, 770.0, lastPartAt, lastPartAt + 0.15), 0.85 * full);
    double lastPartEnd = lastPartAt;
    while (lastPartEnd < 4.8 && capture.toneLevel(770.0, lastPartEnd, 0.05) >= 0.1 * full)
        lastPartEnd += 0.01;
    // Then at most a second of quiet before the next track rises, fading in.
    const double next = firstPassing(capture, 660.0, 0.08, full, lastPartAt, 4.8);
    ASSERT_LT(next, 4.8) << "no track followed the end";
    std::printf("last part from %.2f s to %.2f s, the next track from %.2f s\n", lastPartAt, lastPartEnd, next);
    EXPECT_LT(next - lastPartEnd, 1.0) << "a hole between the tracks";
    EXPECT_LT(test::loudestTone(capture, 660.0, 0.0, lastPartEnd - 0.05), UnheardBesideAnother * full)
        << "the next track began before the end";
    EXPECT_LT(capture.toneLevel(660.0, next + 0.2, 0.05), 0.7 * full) << "the next track did not fade in";
    EXPECT_GT(test::loudestTone(capture, 660.0, next + 1.1, 4.75), 0.85 * full) << "the next track did not reach its level";
    EXPECT_LT(test::loudestTone(capture, 550.0, lastPartEnd + 0.1, 4.8), UnheardBesideAnother * full)
        << "the ended track played again, not the random pick";
}

TEST_F(MusicPlayerThreads, VolumeZeroRampsTheMusicDownWithoutAStep)
{
    MusicPlayer& music = player({TrackA});
    clock.waitUntil(0.2);
    music.playTrack(0);
    clock.waitUntil(1.8);
    music.setVolume(0.0f);
    clock.waitUntil(2.4);
    const test::Capture capture = closeDevice();

    const double silent = capture.lastSound(1.5, 2.4);
    ASSERT_GT(silent, 1.5) << "the music was not heard before volume 0";
    EXPECT_LT(silent, 2.35) << "the music went on after volume 0";
    const double own = capture.largestStep(silent - 1.0, silent - 0.1);
    const double atStop = capture.largestStep(silent - 0.1, silent + 0.05);
    EXPECT_LE(atStop, own) << "the music was cut, not ramped down";
    const double ramp = silent - capture.lastAtLevel(0.9 * capture.peak(silent - 1.0, silent - 0.1), 1.5, silent);
    std::printf("ramped down over %.1f ms; largest step %.4f at the stop, %.4f while it played\n", 1000.0 * ramp, atStop, own);
    EXPECT_GT(ramp, 0.004);
    EXPECT_LT(ramp, 0.06);
}

} // namespace
} // namespace verda
