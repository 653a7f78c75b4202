// The real game's sound, written by OpenAL Soft's wave writer while it runs under the X
// server: the title music fades in, starting a level is heard, and muting the music ramps it
// down without a click. Without an audio device the game runs silently and says so in one
// line.
#include "GameOnDisplay.h"
#include "TitleScreen.h"
#include "Waiting.h"
#include "WaveCapture.h"

#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace verda::e2e {
namespace {

// Every fourth sample of the capture is kept for the search for an effect.
constexpr int Decimation = 4;

// Starts a level from the title screen the way a player does.
void startALevel(const test::X11Session& x11)
{
    ASSERT_TRUE(test::pressStart(x11));
}

// Root mean square of both channels over a window of the capture.
double levelAt(const test::Capture& capture, double from, double length)
{
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * capture.rate);
    const auto count = static_cast<std::size_t>(length * capture.rate);
    if (first + count > capture.left.size() || count == 0)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = first; i < first + count; ++i)
        sum += capture.left[i] * capture.left[i] + capture.right[i] * capture.right[i];
    return std::sqrt(sum / (2.0 * static_cast<double>(count)));
}

// The capture's first moment above a faint level: when the title music starts.
double onset(const test::Capture& capture)
{
    for (double t = 0.0; t + 0.05 < capture.seconds(); t += 0.01)
        if (levelAt(capture, t, 0.05) > 0.003)
            return t;
    return -1.0;
}

// Mono, lowpassed and thinned to a quarter of the rate: enough for matching a sound's shape.
std::vector<float> thinned(const std::vector<float>& left, const std::vector<float>& right, double step)
{
    std::vector<float> out;
    for (double position = 0.0; position + step * Decimation < static_cast<double>(left.size());
         position += step * Decimation) {
        float sum = 0.0f;
        for (int k = 0; k < Decimation; ++k) {
            const double at = position + step * k;
            const auto i = static_cast<std::size_t>(at);
            const auto fraction = static_cast<float>(at - static_cast<double>(i));
            const std::size_t j = std::min(i + 1, left.size() - 1);
            sum += (1.0f - fraction) * (left[i] + right[i]) + fraction * (left[j] + right[j]);
        }
        out.push_back(sum);
    }
    return out;
}

// The generated effect as the device would play it: mono, at the capture's rate, thinned.
std::vector<float> effectAt(const std::string& file, int rate)
{
    OggVorbis_File decoder;
    if (ov_fopen(file.c_str(), &decoder) != 0)
        return {};
    const vorbis_info* info = ov_info(&decoder, -1);
    const int channels = info->channels;
    const double step = static_cast<double>(info->rate) / rate;
    std::vector<float> left;
    std::vector<float> right;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long got = ov_read_float(&decoder, &pcm, 4096, &section);
        if (got <= 0)
            break;
        for (long i = 0; i < got; ++i) {
            left.push_back(pcm[0][i]);
            right.push_back(pcm[channels > 1 ? 1 : 0][i]);
        }
    }
    ov_clear(&decoder);
    return thinned(left, right, step);
}

// The best normalised match of the effect within a stretch of the capture, and where it is.
struct Match {
    double score = 0.0;
    double at = 0.0;
};
Match bestMatch(const std::vector<float>& capture, const std::vector<float>& effect, int rate, double from, double to)
{
    Match best;
    double effectEnergy = 0.0;
    for (float value : effect)
        effectEnergy += value * value;
    const double thinnedRate = static_cast<double>(rate) / Decimation;
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * thinnedRate);
    const auto last = std::min(static_cast<std::size_t>(to * thinnedRate), capture.size() - effect.size());
    for (std::size_t lag = first; lag < last; ++lag) {
        double product = 0.0;
        double energy = 0.0;
        for (std::size_t i = 0; i < effect.size(); ++i) {
            product += capture[lag + i] * effect[i];
            energy += capture[lag + i] * capture[lag + i];
        }
        const double score = energy > 0.0 ? product / std::sqrt(energy * effectEnergy) : 0.0;
        if (score > best.score)
            best = {score, static_cast<double>(lag) / thinnedRate};
    }
    return best;
}

class GameSound : public GameOnDisplay {
protected:
    void SetUp() override
    {
        GameOnDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The game started below inherits the wave writer's config from this process.
        test::captureFile();
    }
    // Waits for the game's window and until the title music has played for a while (loading
    // can be slow beside other tests), reading the capture as the game writes it; returns when
    // the music began, or -1.
    double waitForTitleMusic(test::Process& game, double seconds)
    {
        if (!x11.waitForWindows(Title, 1, WindowTimeout))
            return -1.0;
        double start = -1.0;
        test::waitUntil(
            [&] {
                const test::Capture live = test::readCapture();
                start = onset(live);
                return !game.running() || (start >= 0.0 && live.seconds() > start + seconds);
            },
            60000, 200);
        return start;
    }
};

TEST_F(GameSound, TitleMusicFadesInAndALevelStartIsHeard)
{
    test::Process game = startGame(BuildDir, dataHome.path(), {"-2"});
    const double start = waitForTitleMusic(game, 4.0);
    ASSERT_GE(start, 0.0) << "no music was heard on the title screen";
    const double pressed = test::readCapture().seconds();
    startALevel(x11);
    std::this_thread::sleep_for(std::chrono::seconds(6));
    ASSERT_EQ(x11.close(Title), 1);
    ASSERT_TRUE(game.waitForExit(ExitTimeout));
    EXPECT_EQ(game.exitCode(), 0);

    const test::Capture capture = test::readCapture();
    ASSERT_GT(capture.seconds(), pressed + 5.0);
    // The music rises over about a second to its level, not at once.
    const double full = levelAt(capture, start + 1.5, 2.0);
    ASSERT_GT(full, 0.01);
    EXPECT_LT(levelAt(capture, start, 0.2), 0.45 * full) << "the music started at full volume";
    EXPECT_GT(levelAt(capture, start + 0.45, 0.2), 0.2 * full);
    EXPECT_LT(levelAt(capture, start + 0.45, 0.2), 0.85 * full);
    EXPECT_GT(levelAt(capture, start + 1.1, 0.4), 0.7 * full) << "the music did not reach its level";

    // The level-start effect is found after the key press, and nothing like it before.
    const std::vector<float> effect = effectAt(BuildDir + "/sounds/startLevel.ogg", capture.rate);
    ASSERT_FALSE(effect.empty());
    const std::vector<float> heard = thinned(capture.left, capture.right, 1.0);
    const Match after = bestMatch(heard, effect, capture.rate, pressed - 0.2, pressed + 4.5);
    const Match before = bestMatch(heard, effect, capture.rate, start, pressed - 1.6);
    std::printf("music from %.2f s, key at %.2f s, level start heard at %.2f s (match %.2f; before the key %.2f)\n",
                start, pressed, after.at, after.score, before.score);
    EXPECT_GT(after.score, 0.5) << "the level start was not heard (best match at " << after.at << " s)";
    EXPECT_LT(before.score, 0.3) << "the title music alone looks like the level start";
}

TEST_F(GameSound, TheTitleMusicMutesWithoutAClick)
{
    test::Process game = startGame(BuildDir, dataHome.path(), {"-2"});
    const double start = waitForTitleMusic(game, 3.0);
    ASSERT_GE(start, 0.0) << "no music was heard on the title screen";
    const double pressed = test::readCapture().seconds();
    ASSERT_TRUE(test::clickAtView(x11, MainMenuLayout::Sound.centre));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(x11.close(Title), 1);
    ASSERT_TRUE(game.waitForExit(ExitTimeout));

    const test::Capture capture = test::readCapture();
    const double stop = capture.lastSound(pressed - 1.0, capture.seconds());
    ASSERT_GT(stop, pressed - 0.5) << "the music stopped before the click";
    ASSERT_LT(stop, capture.seconds() - 0.5) << "the music went on after the click";
    const double own = capture.largestStep(stop - 1.1, stop - 0.1);
    const double atStop = capture.largestStep(stop - 0.1, stop + 0.05);
    std::printf("music from %.2f s, muted at %.2f s, silent from %.2f s; largest step %.4f at the stop, %.4f before\n",
                start, pressed, stop, atStop, own);
    EXPECT_LE(atStop, own) << "the music was cut at the mute, not ramped down";
}

TEST_F(GameSound, MutedInTheSettingsNothingIsHeard)
{
    std::filesystem::create_directories(dataHome.path() + "/Verda");
    std::ofstream(dataHome.path() + "/Verda/settings") << "{\n\tvolume: 0\n}\n";
    test::Process game = startGame(BuildDir, dataHome.path(), {"-2"});
    ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
    std::this_thread::sleep_for(std::chrono::seconds(5));
    startALevel(x11);
    std::this_thread::sleep_for(std::chrono::seconds(4));
    ASSERT_EQ(x11.close(Title), 1);
    ASSERT_TRUE(game.waitForExit(ExitTimeout));
    const test::Capture capture = test::readCapture();
    ASSERT_GT(capture.seconds(), 8.0) << "the device did not run";
    EXPECT_LT(levelAt(capture, 0.0, capture.seconds() - 0.1), 0.0001) << "sound at volume 0";
}

TEST_F(GameSound, WithoutAnAudioDeviceTheGameRunsSilently)
{
    test::TemporaryFolder folder;
    const std::string config = folder.path() + "/alsoft.conf";
    std::ofstream(config) << "[general]\ndrivers=wave\n[wave]\nfile=" << folder.path() << "/missing/out.wav\n";
    test::ProcessSetup setup = gameSetup(BuildDir, dataHome.path());
    setup.environment.emplace_back("ALSOFT_CONF", config);
    setup.keepOutput = true;
    test::Process game({BuildDir + "/verda", "-2"}, setup);
    ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
    std::this_thread::sleep_for(std::chrono::seconds(3));
    startALevel(x11);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ASSERT_TRUE(game.running()) << "the game ended without sound";
    ASSERT_EQ(x11.close(Title), 1);
    ASSERT_TRUE(game.waitForExit(ExitTimeout));
    EXPECT_EQ(game.exitCode(), 0);
    const std::string said = game.err();
    std::size_t soundLines = 0;
    for (std::size_t at = said.find("Sound:"); at != std::string::npos; at = said.find("Sound:", at + 1))
        ++soundLines;
    EXPECT_EQ(soundLines, 1u) << said;
    EXPECT_NE(said.find("no audio device"), std::string::npos) << said;
}

} // namespace
} // namespace verda::e2e
