// Every sound the build synthesises, read back from the build's assets.zip through the game's
// own reader: it decodes, has the length asked for, is heard, does not clip, and a music
// track's end runs into its start without a jump.
#include "audio/OggReader.h"
#include "services/AssetArchive.h"

#include "Loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace verda {
namespace {

struct Decoded {
    int rate = 0;
    std::vector<std::vector<float>> channels;
    double seconds() const { return channels.empty() ? 0.0 : static_cast<double>(channels[0].size()) / rate; }
};

Decoded decodeEntry(const std::string& entry)
{
    Decoded decoded;
    OggReader reader;
    if (!reader.open(entry))
        return decoded;
    decoded.rate = reader.sampleRate();
    decoded.channels.resize(static_cast<std::size_t>(reader.channels()));
    std::vector<char> block(65536);
    for (;;) {
        const int got = reader.read(block.data(), static_cast<int>(block.size()));
        if (got < 0) {
            decoded.channels.clear();
            return decoded;
        }
        const std::size_t count = static_cast<std::size_t>(got) / 2;
        for (std::size_t i = 0; i < count; ++i) {
            int16_t sample = 0;
            std::memcpy(&sample, block.data() + 2 * i, 2);
            decoded.channels[i % decoded.channels.size()].push_back(sample / 32768.0f);
        }
        if (got < static_cast<int>(block.size()))
            return decoded;
    }
}

struct SoundCase {
    const char* entry;
    double seconds; // the length the synthesiser was asked for
    bool music;
};

const SoundCase Sounds[] = {
    {"assets/sounds/newRootlet.ogg", 0.6, false},    {"assets/sounds/outRootlet.ogg", 0.6, false},
    {"assets/sounds/weakTree.ogg", 0.9, false},      {"assets/sounds/killTree.ogg", 0.7, false},
    {"assets/sounds/startLevel.ogg", 1.5, false},    {"assets/sounds/levelComplete.ogg", 1.5, false},
    {"assets/sounds/gameOver.ogg", 1.5, false},      {"assets/sounds/papapam.ogg", 0.9, false},
    {"assets/music/theme1.ogg", 144.0, true},        {"assets/music/theme2.ogg", 152.0, true},
};

class GeneratedSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AssetArchive::open(std::string(VERDA_BUILD_DIR) + "/assets.zip"); }
    static void TearDownTestSuite() { AssetArchive::close(); }
};

// The largest step between neighbouring samples within a stretch.
float largestStep(const std::vector<float>& samples, std::size_t from, std::size_t count)
{
    float most = 0.0f;
    for (std::size_t i = from + 1; i < from + count; ++i)
        most = std::max(most, std::fabs(samples[i] - samples[i - 1]));
    return most;
}

double rmsOf(const std::vector<float>& samples, std::size_t from, std::size_t count)
{
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += samples[i] * samples[i];
    return std::sqrt(sum / static_cast<double>(count));
}

// What is heard where a channel played in a loop runs from its end into its start: nothing
// (an empty answer) when the step across the seam is no larger than the steps of the second
// before and after it, and the level of the 50 ms after the seam differs from the 50 ms before
// it no more than neighbouring 50 ms anywhere in the track do (99 times in 100).
std::string seamFault(const std::vector<float>& channel, int rate)
{
    const std::size_t frames = channel.size();
    const auto second = static_cast<std::size_t>(rate);
    if (frames < 2 * second)
        return "shorter than two seconds";
    const float seam = std::fabs(channel.front() - channel.back());
    const float around = std::max(largestStep(channel, frames - second, second), largestStep(channel, 0, second));
    if (seam > around)
        return "a step of " + std::to_string(seam) + " across the seam, at most " + std::to_string(around) + " around it";
    const std::size_t window = second / 20;
    auto levelDb = [&](std::size_t from) { return 20.0 * std::log10(rmsOf(channel, from, window) + 1e-9); };
    std::vector<double> changes;
    for (std::size_t from = 0; from + 2 * window <= frames; from += window)
        changes.push_back(std::fabs(levelDb(from + window) - levelDb(from)));
    std::sort(changes.begin(), changes.end());
    const double usual = changes[changes.size() * 99 / 100];
    const double change = std::fabs(levelDb(0) - levelDb(frames - window));
    if (change > usual)
        return "the level changes by " + std::to_string(change) + " dB across the seam, elsewhere by at most "
               + std::to_string(usual) + " dB";
    return {};
}

TEST_F(GeneratedSounds, EachDecodesIsHeardHasItsLengthAndDoesNotClip)
{
    std::vector<double> musicLoudness;
    for (const SoundCase& sound : Sounds) {
        SCOPED_TRACE(sound.entry);
        const Decoded decoded = decodeEntry(sound.entry);
        ASSERT_FALSE(decoded.channels.empty()) << "does not decode";
        EXPECT_NEAR(decoded.seconds(), sound.seconds, 0.002);
        if (!sound.music) {
            EXPECT_GE(decoded.seconds(), 0.2);
            EXPECT_LE(decoded.seconds(), 1.5);
        } else {
            EXPECT_GE(decoded.seconds(), 120.0);
        }
        const synth::Levels levels = synth::measureLevels(decoded.channels, decoded.rate);
        EXPECT_LT(levels.peakDb, -1.0) << "too close to clipping";
        EXPECT_GT(levels.peakDb, -20.0) << "hardly heard";
        EXPECT_GT(levels.loudness, -30.0) << "too quiet";
        EXPECT_LT(levels.loudness, -14.0) << "too loud for a calm game";
        if (sound.music)
            musicLoudness.push_back(levels.loudness);
        std::printf("%-34s %8.3f s  peak %6.1f dBFS  %6.1f LUFS  rms %6.1f dBFS\n", sound.entry, decoded.seconds(),
                    levels.peakDb, levels.loudness, levels.rmsDb);
    }
    ASSERT_EQ(musicLoudness.size(), 2u);
    EXPECT_NEAR(musicLoudness[0], musicLoudness[1], 2.0) << "the two tracks differ in loudness";
}

TEST_F(GeneratedSounds, MusicLoopsWithoutAJump)
{
    for (const SoundCase& sound : Sounds) {
        if (!sound.music)
            continue;
        SCOPED_TRACE(sound.entry);
        const Decoded decoded = decodeEntry(sound.entry);
        ASSERT_FALSE(decoded.channels.empty());
        for (const std::vector<float>& channel : decoded.channels)
            EXPECT_EQ(seamFault(channel, decoded.rate), "");
    }
}

// What the seam check must catch: a loop cut where the wave is high, and one fading to nothing.
TEST_F(GeneratedSounds, TheSeamCheckHearsAJump)
{
    constexpr int Rate = 8000;
    std::vector<float> cutHigh(Rate * 3);
    std::vector<float> fading(Rate * 3);
    for (std::size_t i = 0; i < cutHigh.size(); ++i) {
        const float wave = 0.3f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 200.25 * static_cast<double>(i) / Rate));
        cutHigh[i] = wave;
        fading[i] = wave * (1.0f - static_cast<float>(i) / static_cast<float>(fading.size()));
    }
    std::vector<float> whole(Rate * 3);
    for (std::size_t i = 0; i < whole.size(); ++i)
        whole[i] = 0.3f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 200.0 * static_cast<double>(i) / Rate));
    EXPECT_NE(seamFault(cutHigh, Rate), "");
    EXPECT_NE(seamFault(fading, Rate), "");
    EXPECT_EQ(seamFault(whole, Rate), "");
}

} // namespace
} // namespace verda
