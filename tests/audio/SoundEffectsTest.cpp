// The effects as the player hears them: each decoded into its buffer in its own format, played
// at the effects gain, restarted when played again, silent when missing or at gain 0, and
// ramped down rather than cut when they are stopped or started over while they sound. The
// device plays at 48 kHz.
#include "SoundDeviceFixture.h"

#include <AL/al.h>

#include <memory>

namespace verda {
namespace {

using test::ToneRate;

// A 500 Hz blip at the start of a second of silence, so a restart shows as a second blip.
std::string blip()
{
    return test::oggOf({test::tone(500.0, 0.15, 1.0, 0.5f, ToneRate)}, ToneRate);
}

// Two seconds of a steady 400 Hz tone that rises over its first 40 ms, as the game's effects do.
std::string steadyEffect()
{
    std::vector<float> samples = test::tone(400.0, 2.0, 2.0, 0.5f, ToneRate);
    const auto attack = static_cast<std::size_t>(0.04 * ToneRate);
    for (std::size_t i = 0; i < attack; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(attack);
    return test::oggOf({samples}, ToneRate);
}

// Stereo noise with the right channel at half the left; 200 bytes in the middle of the encoded
// file are then overwritten. The fixed seed gives the same samples on every run.
std::string noisyStereo(double seconds)
{
    std::vector<float> left(static_cast<std::size_t>(seconds * ToneRate));
    std::vector<float> right(left.size());
    uint32_t state = 7;
    for (std::size_t i = 0; i < left.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        // The shift keeps the top 24 bits, so the quotient lies between 0 and 1 and the sample
        // between -0.3 and 0.3: a shifted state of 8388608 gives 0.5 * 0.6 - 0.3 = 0.
        left[i] = static_cast<float>(state >> 8) / 16777216.0f * 0.6f - 0.3f;
        right[i] = 0.5f * left[i];
    }
    std::string bytes = test::oggOf({left, right}, ToneRate);
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 200; ++i)
        bytes[i] = static_cast<char>(i * 7);
    return bytes;
}

class SoundEffects : public test::SoundDeviceFixture {
protected:
    void SetUp() override
    {
        openDevice({
            {"assets/sounds/newRootlet.ogg", blip()},
            {"assets/sounds/startLevel.ogg",
             test::oggOf({test::tone(300.0, 3.0, 3.0, 0.4f, ToneRate), test::tone(450.0, 3.0, 3.0, 0.4f, ToneRate)},
                         ToneRate)},
            {"assets/sounds/levelComplete.ogg", test::oggOf({test::tone(700.0, 1.0, 1.0, 0.4f, 22050)}, 22050)},
            {"assets/sounds/gameOver.ogg", noisyStereo(4.0)},
            {"assets/sounds/weakTree.ogg", "not a sound"},
            {"assets/sounds/papapam.ogg", steadyEffect()},
        });
    }
};

TEST_F(SoundEffects, EachBufferHoldsItsWholeEffectInItsOwnFormat)
{
    struct Case {
        const char* what;
        SoundEffect effect;
        int channels;
        int frequency;
        int minBytes;
        int maxBytes;
    };
    // Sizes are seconds * rate * bytes per frame: three seconds of 16-bit stereo take 3 * 16000 *
    // 4 = 192000 bytes. The damaged effect must keep at least 1 byte but stay below its full
    // 256000.
    const Case cases[] = {
        {"one chunk, mono", NewRootletSound, 1, ToneRate, ToneRate * 2, ToneRate * 2},
        {"several chunks, stereo", StartLevelSound, 2, ToneRate, 3 * ToneRate * 4, 3 * ToneRate * 4},
        {"its own rate", LevelCompleteSound, 1, 22050, 22050 * 2, 22050 * 2},
        {"damaged part-way keeps its beginning", GameOverSound, 2, ToneRate, 1, 4 * ToneRate * 4 - 1},
        {"not Ogg Vorbis", WeakTreeSound, 0, 0, 0, 0},
        {"missing", KillTreeSound, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ALuint buffer = SoundBank::instance().effect(c.effect).name();
        ASSERT_NE(buffer, 0u);
        // Starting at -1 makes a query that writes nothing fail even the cases whose least size is
        // 0.
        ALint size = -1;
        alGetBufferi(buffer, AL_SIZE, &size);
        EXPECT_GE(size, c.minBytes);
        EXPECT_LE(size, c.maxBytes);
        if (c.channels == 0)
            continue;
        ALint channels = 0;
        ALint frequency = 0;
        ALint bits = 0;
        alGetBufferi(buffer, AL_CHANNELS, &channels);
        alGetBufferi(buffer, AL_FREQUENCY, &frequency);
        alGetBufferi(buffer, AL_BITS, &bits);
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(frequency, c.frequency);
        EXPECT_EQ(bits, 16);
    }
}

TEST_F(SoundEffects, PlaysAtTheEffectsGainAndNotAtAll)
{
    SoundSource source;
    source.bind(NewRootletSound);
    ASSERT_NE(source.name(), 0u);
    struct Play {
        double at;
        float gain;
    };
    // The starts are 1.2 s apart and the effect lasts 1 s, so each play ends before the next
    // begins. The first, at gain 1, is the reference for the rest.
    const Play plays[] = {{0.3, 1.0f}, {1.5, 0.5f}, {2.7, 0.25f}, {3.9, 0.0f}};
    for (const Play& play : plays) {
        clock.waitUntil(play.at);
        effectsGain = play.gain;
        source.play();
    }
    clock.waitUntil(4.8);
    const test::Capture capture = closeDevice();
    // A window past the capture's end measures 0, so a short capture would let the silent play at
    // 3.9 pass unrecorded; its span ends at 4.5.
    ASSERT_GT(capture.seconds(), 4.5);
    const double full = test::loudestTone(capture, 500.0, 0.2, 0.9);
    ASSERT_GT(full, 0.05) << "the effect was not heard";
    for (const Play& play : plays) {
        SCOPED_TRACE(play.gain);
        const double level = test::loudestTone(capture, 500.0, play.at - 0.1, play.at + 0.6);
        EXPECT_NEAR(level / full, play.gain, 0.1);
    }
}

TEST_F(SoundEffects, PlayingAgainRestartsFromTheBeginning)
{
    SoundSource source;
    source.bind(NewRootletSound);
    clock.waitUntil(0.3);
    source.play();
    // The blip is over but the effect's silent second still plays.
    clock.waitUntil(0.8);
    // The first play would last until 1.3. A restart puts the second blip near 0.8; a play that
    // waited its turn would put it near 1.3, inside the span checked for silence below.
    source.play();
    clock.waitUntil(2.2);
    const test::Capture capture = closeDevice();
    const double first = test::loudestTone(capture, 500.0, 0.2, 0.65);
    const double second = test::loudestTone(capture, 500.0, 0.7, 1.1);
    ASSERT_GT(first, 0.05);
    EXPECT_NEAR(second / first, 1.0, 0.15) << "the second play did not start the effect over";
    EXPECT_LT(test::loudestTone(capture, 500.0, 1.15, 2.1) / first, 0.05) << "the effect sounded again later";
}

TEST_F(SoundEffects, ASoundingEffectIsRampedDownNotCut)
{
    // Each at its own time in one capture, half a second into the effect's two seconds.
    struct Case {
        const char* what;
        double at;
        void (*act)(SoundSource&);
        bool soundsOn; // the effect started over
    };
    const Case cases[] = {
        {"played again", 0.8, [](SoundSource& source) { source.play(); }, true},
        {"stopped", 3.8, [](SoundSource& source) { source.stop(); }, false},
        {"deleted", 5.3, [](SoundSource& source) { source.release(); }, false},
    };
    std::vector<std::unique_ptr<SoundSource>> sources;
    for (const Case& c : cases) {
        sources.push_back(std::make_unique<SoundSource>());
        sources.back()->bind(PapapamSound);
        clock.waitUntil(c.at - 0.5);
        sources.back()->play();
        clock.waitUntil(c.at);
        c.act(*sources.back());
    }
    clock.waitUntil(6.6);
    const test::Capture capture = closeDevice();
    ASSERT_EQ(capture.rate, SoundBank::OutputRate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The device's mixer may run a little behind the clock: the moment is found in the capture.
        const double full = capture.peak(c.at - 0.4, c.at - 0.1);
        ASSERT_GT(full, 0.3) << "the effect was not heard";
        const double own = capture.largestStep(c.at - 0.4, c.at - 0.1);
        const double around = capture.largestStep(c.at - 0.1, c.at + 0.5);
        // Started over, the new play rises while the old one ramps down: their steps add a little.
        EXPECT_LE(around, (c.soundsOn ? 1.5 : 1.0) * own) << "the effect was cut";
        if (c.soundsOn) {
            // Two plays at once would add up to more or cancel to less, as their phases meet.
            EXPECT_NEAR(capture.peak(c.at + 0.2, c.at + 1.3) / full, 1.0, 0.1) << "the first play went on beside the second";
            EXPECT_GT(capture.lastSound(c.at, c.at + 2.4), c.at + 1.8) << "the effect did not start over";
        } else {
            EXPECT_LT(capture.lastSound(c.at - 0.1, c.at + 0.8), c.at + 0.3) << "the effect went on";
        }
    }
}

} // namespace
} // namespace verda
