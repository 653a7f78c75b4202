// The music as the player hears it, measured in the device's output: fades in over a second,
// fades the old track out before the next, stops with its thread at volume 0 and comes back
// with the first track, and follows a track's end with another.
#include "SoundDeviceFixture.h"

#include <algorithm>

namespace verda {
namespace {

using test::ToneRate;

const std::string TrackA = "assets/music/a.ogg"; // 440 Hz
const std::string TrackB = "assets/music/b.ogg"; // 660 Hz
const std::string TrackC = "assets/music/c.ogg"; // 880 Hz
const std::string ShortTrack = "assets/music/short.ogg"; // 550 Hz, 1.5 s

// Below this share of the full level a tone is not heard while another one plays: a loaded
// machine's mixer can click as it catches up, which spreads a few hundredths of the playing
// tone's level over every frequency (CI heard 2.4 %). A track that went on, or began early,
// sounds far above it.
constexpr double UnheardBesideAnother = 0.1;

std::string steadyTone(double hz, double seconds)
{
    return test::oggOf({test::tone(hz, seconds, seconds, 0.5f, ToneRate)}, ToneRate);
}

class MusicPlayerThreads : public test::SoundDeviceFixture {
protected:
    void SetUp() override
    {
        openDevice({{TrackA, steadyTone(440.0, 20.0)},
                    {TrackB, steadyTone(660.0, 20.0)},
                    {TrackC, steadyTone(880.0, 20.0)},
                    {ShortTrack, steadyTone(550.0, 1.5)}});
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

TEST_F(MusicPlayerThreads, AnEndedTrackIsFollowedByOneFromThePlaylist)
{
    // One track only, so the random pick must be that track again. Its last part, shorter than
    // a whole buffer, is not played.
    MusicPlayer& music = player({ShortTrack});
    clock.waitUntil(0.2);
    music.playTrack(0);
    clock.waitUntil(3.3);
    const test::Capture capture = closeDevice();
    // Two whole buffers (1.02 s) play while the track fades in; at its end a fade-out of one
    // second runs over silence, then the track starts again.
    const double full = test::loudestTone(capture, 550.0, 0.9, 1.2);
    ASSERT_GT(full, 0.1);
    EXPECT_LT(test::loudestTone(capture, 550.0, 1.4, 2.2), 0.03 * full) << "the end of the track went on";
    EXPECT_GT(test::loudestTone(capture, 550.0, 2.6, 3.2), 0.3 * full) << "no track followed the end";
}

} // namespace
} // namespace verda
