// Every sound the build synthesises, read back from the build's assets.zip through the game's
// own reader: it decodes at the output rate, has the length asked for, is heard, does not
// clip, is heard on a laptop's small speakers, fills the band, and a music track ends in
// silence and starts without a click. The tonal effects are checked against the themes' notes.
#include "DecodedEntry.h"

#include "audio/SoundBank.h"
#include "services/AssetArchive.h"

#include "Biquad.h"
#include "Loudness.h"
#include "Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace verda {
namespace {

constexpr double Pi = 3.14159265358979323846;

using test::Decoded;
using test::decodeEntry;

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
    {"assets/music/theme1.ogg", 152.0, true},        {"assets/music/theme2.ogg", 160.5, true},
};

// A fourth-order Butterworth filter: two sections of the cookbook form.
class Butterworth {
public:
    Butterworth(double cutoff, int rate, bool highPass)
    {
        const double qs[] = {0.54119610, 1.30656296};
        for (int k = 0; k < 2; ++k) {
            const double w0 = 2.0 * Pi * cutoff / rate;
            const double alpha = std::sin(w0) / (2.0 * qs[k]);
            const double c = std::cos(w0);
            const double a0 = 1.0 + alpha;
            synth::Biquad& s = sections[k];
            s.b0 = (highPass ? (1.0 + c) : (1.0 - c)) / 2.0 / a0;
            s.b1 = (highPass ? -(1.0 + c) : (1.0 - c)) / a0;
            s.b2 = s.b0;
            s.a1 = -2.0 * c / a0;
            s.a2 = (1.0 - alpha) / a0;
        }
    }
    double step(double in) { return sections[1].step(sections[0].step(in)); }

private:
    synth::Biquad sections[2];
};

std::vector<std::vector<float>> filtered(const std::vector<std::vector<float>>& channels, int rate, double cutoff,
                                         bool highPass)
{
    std::vector<std::vector<float>> out;
    for (const std::vector<float>& channel : channels) {
        Butterworth filter(cutoff, rate, highPass);
        std::vector<float>& samples = out.emplace_back(channel.size());
        for (std::size_t i = 0; i < channel.size(); ++i)
            samples[i] = static_cast<float>(filter.step(channel[i]));
    }
    return out;
}

double energyOf(const std::vector<std::vector<float>>& channels)
{
    double sum = 0.0;
    for (const std::vector<float>& channel : channels)
        for (float value : channel)
            sum += static_cast<double>(value) * value;
    return sum;
}

// What a sound is on a laptop's or a tablet's speakers, which play next to nothing below about
// 200 Hz: its loudness through a steep high-pass there. And where its energy lies.
struct Band {
    double smallSpeakerLoudness = 0.0; // LUFS through the 200 Hz high-pass
    double shareBelow800 = 0.0;         // of the energy
    double shareAbove8k = 0.0;
};

Band bandOf(const Decoded& decoded)
{
    Band band;
    const double total = energyOf(decoded.channels);
    band.smallSpeakerLoudness = synth::measureLevels(filtered(decoded.channels, decoded.rate, 200.0, true), decoded.rate).loudness;
    band.shareBelow800 = energyOf(filtered(decoded.channels, decoded.rate, 800.0, false)) / total;
    band.shareAbove8k = energyOf(filtered(decoded.channels, decoded.rate, 8000.0, true)) / total;
    return band;
}

struct Measured {
    const SoundCase* sound;
    synth::Levels levels;
    Band band;
};

// Every sound decoded and measured once for the suite, and printed as the table of the notes.
class GeneratedSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        AssetArchive::open(std::string(VERDA_BUILD_DIR) + "/assets.zip");
        for (const SoundCase& sound : Sounds) {
            const Decoded decoded = decodeEntry(sound.entry);
            decodedSounds.push_back(decoded);
            if (decoded.channels.empty())
                continue;
            const Measured measure{&sound, synth::measureLevels(decoded.channels, decoded.rate), bandOf(decoded)};
            measured.push_back(measure);
            std::printf("%-34s %8.3f s  peak %6.1f dBFS  %6.1f LUFS  small speakers %6.1f LUFS  below 800 Hz %3.0f %%"
                        "  above 8 kHz %5.2f %%\n",
                        sound.entry, decoded.seconds(), measure.levels.peakDb, measure.levels.loudness,
                        measure.band.smallSpeakerLoudness, 100.0 * measure.band.shareBelow800,
                        100.0 * measure.band.shareAbove8k);
        }
    }
    static void TearDownTestSuite()
    {
        AssetArchive::close();
        decodedSounds.clear();
        measured.clear();
    }
    static std::vector<Decoded> decodedSounds; // in the order of Sounds
    static std::vector<Measured> measured;
};

std::vector<Decoded> GeneratedSounds::decodedSounds;
std::vector<Measured> GeneratedSounds::measured;

TEST_F(GeneratedSounds, EachDecodesAtTheOutputRateIsHeardHasItsLengthAndDoesNotClip)
{
    ASSERT_EQ(decodedSounds.size(), std::size(Sounds));
    std::vector<double> musicLoudness;
    for (std::size_t i = 0; i < std::size(Sounds); ++i) {
        const SoundCase& sound = Sounds[i];
        const Decoded& decoded = decodedSounds[i];
        SCOPED_TRACE(sound.entry);
        ASSERT_FALSE(decoded.channels.empty()) << "does not decode";
        EXPECT_EQ(decoded.rate, SoundBank::OutputRate) << "the device would resample it";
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
    }
    ASSERT_EQ(musicLoudness.size(), 2u);
    EXPECT_NEAR(musicLoudness[0], musicLoudness[1], 2.0) << "the two tracks differ in loudness";
}

TEST_F(GeneratedSounds, EveryEffectIsHeardOnSmallSpeakersAboveTheMusic)
{
    std::vector<const Measured*> music;
    for (const Measured& sound : measured)
        if (sound.sound->music)
            music.push_back(&sound);
    ASSERT_EQ(music.size(), 2u);
    for (const Measured& effect : measured) {
        if (effect.sound->music)
            continue;
        SCOPED_TRACE(effect.sound->entry);
        EXPECT_GT(effect.band.smallSpeakerLoudness, effect.levels.loudness - 4.0)
            << "lost on small speakers: most of it lies below 200 Hz";
        for (const Measured* track : music) {
            SCOPED_TRACE(track->sound->entry);
            const double above = effect.levels.loudness - track->levels.loudness;
            EXPECT_GE(above, 3.0) << "drowned by the music";
            EXPECT_LE(above, 8.0) << "startling over the music";
            // Small speakers lose more of the music than of the effects: never less above it there.
            EXPECT_GE(effect.band.smallSpeakerLoudness - track->band.smallSpeakerLoudness, 3.0);
        }
    }
}

TEST_F(GeneratedSounds, TheMusicFillsTheBand)
{
    for (const Measured& track : measured) {
        if (!track.sound->music)
            continue;
        SCOPED_TRACE(track.sound->entry);
        EXPECT_LE(track.band.shareBelow800, 0.8) << "muddy: too much of it below 800 Hz";
        EXPECT_GE(track.band.shareAbove8k, 0.0005) << "dull: nothing in the air above 8 kHz";
    }
}

// Root mean square of a channel over a window, in dBFS.
double levelDb(const std::vector<float>& samples, std::size_t from, std::size_t count)
{
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return 10.0 * std::log10(sum / static_cast<double>(count) + 1e-20);
}

float largestStep(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    float most = 0.0f;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i)
        most = std::max(most, std::fabs(samples[i] - samples[i - 1]));
    return most;
}

// What is heard at a track's two ends: nothing (an empty answer) when it starts from silence
// without a step, is heard within its first second (above -45 dBFS over 50 ms), and has
// decayed to silence by its end (below -60 dBFS over its last 50 ms). A step is one larger than
// any between neighbouring samples of the track's body.
std::string endsFault(const std::vector<float>& channel, int rate)
{
    const std::size_t frames = channel.size();
    const auto second = static_cast<std::size_t>(rate);
    const std::size_t window = second / 20;
    if (frames < 4 * second)
        return "shorter than four seconds";
    const float usual = largestStep(channel, second, frames - second);
    if (std::max(std::fabs(channel.front()), largestStep(channel, 0, window)) > usual)
        return "a step at the start";
    double loudestStart = -200.0;
    for (std::size_t from = 0; from + window <= second; from += window)
        loudestStart = std::max(loudestStart, levelDb(channel, from, window));
    if (loudestStart < -45.0)
        return "silent for its first second (" + std::to_string(loudestStart) + " dBFS at most)";
    const double last = levelDb(channel, frames - window, window);
    if (last > -60.0)
        return "does not end in silence: " + std::to_string(last) + " dBFS in its last 50 ms";
    return {};
}

TEST_F(GeneratedSounds, TheMusicEndsInSilenceAndStartsWithoutAClick)
{
    for (std::size_t i = 0; i < std::size(Sounds); ++i) {
        if (!Sounds[i].music)
            continue;
        SCOPED_TRACE(Sounds[i].entry);
        const Decoded& decoded = decodedSounds[i];
        ASSERT_FALSE(decoded.channels.empty());
        for (const std::vector<float>& channel : decoded.channels)
            EXPECT_EQ(endsFault(channel, decoded.rate), "");
    }
}

// What the check of a track's ends must catch: a track cut while it sounds, one starting on a
// crest, one that fades to a hum and one that starts too slowly; a tone rising from silence
// and decaying to it passes.
TEST_F(GeneratedSounds, TheEndsCheckHearsACutAndAClick)
{
    constexpr int Rate = 8000;
    constexpr double Seconds = 8.0;
    auto shaped = [&](double (*gain)(double), double phase) {
        std::vector<float> samples(static_cast<std::size_t>(Seconds * Rate));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / Rate;
            samples[i] = static_cast<float>(0.3 * gain(t) * std::sin(2.0 * Pi * (200.0 * t + phase)));
        }
        return samples;
    };
    // Rising over 0.3 s; falling over the last 3 s to nothing.
    static constexpr auto rise = [](double t) { return std::min(1.0, t / 0.3); };
    static constexpr auto fall = [](double t) { return std::pow(std::clamp((Seconds - t) / 3.0, 0.0, 1.0), 4.0); };
    struct Case {
        const char* what;
        std::vector<float> samples;
        bool faulty;
    };
    const Case cases[] = {
        {"rising and decaying", shaped([](double t) { return rise(t) * fall(t); }, 0.0), false},
        {"cut at its end", shaped([](double t) { return rise(t); }, 0.0), true},
        {"starting on a crest", shaped([](double t) { return fall(t); }, 0.25), true},
        {"fading to a hum", shaped([](double t) { return rise(t) * std::max(0.01, fall(t)); }, 0.0), true},
        {"rising too slowly", shaped([](double t) { return std::pow(std::min(1.0, t / 3.0), 4.0) * fall(t); }, 0.0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(endsFault(c.samples, Rate).empty(), !c.faulty) << endsFault(c.samples, Rate);
    }
}

// Pitch classes, 0 = C.
std::set<int> pitchClasses(const std::vector<double>& notes)
{
    std::set<int> classes;
    for (double note : notes)
        classes.insert(static_cast<int>(std::lround(note)) % 12);
    return classes;
}

const char* const NoteNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// An effect's notes against a theme's: nothing (an empty answer) when the theme plays every
// pitch the effect does; else the effect's first note the theme lacks, and the theme's note a
// semitone from it that it clashes with.
std::string clashOf(const std::vector<double>& effect, const std::vector<double>& theme)
{
    const std::set<int> themeClasses = pitchClasses(theme);
    for (int pitch : pitchClasses(effect)) {
        if (themeClasses.count(pitch))
            continue;
        std::string clash = std::string(NoteNames[pitch]) + ", which the theme never plays";
        for (int neighbour : {(pitch + 1) % 12, (pitch + 11) % 12})
            if (themeClasses.count(neighbour))
                return clash + ", a semitone from its " + NoteNames[neighbour];
        return clash;
    }
    return {};
}

TEST_F(GeneratedSounds, TheTonalEffectsAreInTuneWithBothThemes)
{
    std::vector<const synth::SoundRecipe*> themes;
    for (const synth::SoundRecipe& recipe : synth::soundCatalogue())
        if (recipe.music)
            themes.push_back(&recipe);
    ASSERT_EQ(themes.size(), 2u);
    int tonal = 0;
    for (const synth::SoundRecipe& effect : synth::soundCatalogue()) {
        if (effect.music || effect.notes.empty())
            continue;
        ++tonal;
        for (const synth::SoundRecipe* theme : themes)
            EXPECT_EQ(clashOf(effect.notes, theme->notes), "") << effect.name << " over " << theme->name;
    }
    EXPECT_EQ(tonal, 6) << "the rootlets, the level's start, win and loss and the tutorial's chime are tonal";
}

// What the tuning check must catch: a chime of E and A over a theme in F Dorian clashes with
// its F (and A with its A flat); over D major it sits.
TEST_F(GeneratedSounds, TheTuningCheckHearsASemitoneClash)
{
    const std::vector<double> chime = {76, 76, 81};
    const std::vector<double> fDorian = {41, 48, 56, 63, 67, 65, 70, 72, 74, 75, 77, 79};
    const std::vector<double> dMajor = {50, 57, 64, 66, 73, 62, 67, 69, 71};
    EXPECT_EQ(clashOf(chime, fDorian), "E, which the theme never plays, a semitone from its F");
    EXPECT_EQ(clashOf(chime, dMajor), "");
}

} // namespace
} // namespace verda
