// theme1, the title screen's music: D major with a Lydian lift, warm and open. Sixteen
// chords of nine seconds, a flute melody over the second and last quarters, a low
// counter-line in the third, glints and wind throughout; then the tonic held and let ring
// out to silence (two minutes and thirty-two seconds in all).
#include "Music.h"
#include "Sounds.h"

namespace verda::synth {

namespace {

constexpr double ChordSeconds = 9.0;
constexpr double EndingSeconds = 8.0;

} // namespace

const Score& theme1Score()
{
    static const Score score = [] {
        const Chord dMaj9{{50, 57, 64, 66, 73}};
        const Chord bMin11{{47, 54, 62, 64, 69}};
        const Chord gMaj9Sharp11{{43, 50, 59, 66, 73}};
        const Chord aSus2{{45, 52, 59, 61, 64}};
        const Chord eMin9{{40, 52, 59, 62, 66}};
        const Chord gMaj7OverB{{47, 55, 62, 66, 71}};
        const Chord dAdd9OverFSharp{{42, 57, 62, 64, 69}};
        const Chord aSus4{{45, 52, 62, 64, 69}};
        const Chord dAdd9{{50, 57, 62, 64, 66}};
        Score theme;
        theme.chords = {
            dMaj9, bMin11, gMaj9Sharp11, aSus2, dMaj9, bMin11, gMaj9Sharp11, aSus2,
            eMin9, gMaj7OverB, dAdd9OverFSharp, aSus4, dMaj9, bMin11, gMaj9Sharp11, aSus2,
            dAdd9,
        };
        theme.melody = {
            {4, 0.8, 78, 2.2}, {4, 3.2, 81, 1.6}, {4, 5.0, 76, 3.4},
            {5, 0.8, 74, 1.6}, {5, 2.6, 78, 1.4}, {5, 4.2, 76, 1.2}, {5, 5.6, 71, 3.0},
            {6, 1.0, 69, 1.4}, {6, 2.6, 71, 1.4}, {6, 4.2, 74, 1.0}, {6, 5.4, 73, 3.2},
            {7, 1.0, 71, 1.8}, {7, 3.0, 76, 2.0}, {7, 5.2, 73, 1.0}, {7, 6.4, 69, 2.4},
            {8, 1.5, 67, 3.0}, {8, 5.0, 66, 3.5},
            {9, 1.5, 74, 3.0}, {9, 5.0, 71, 3.5},
            {10, 1.5, 69, 2.5}, {10, 4.5, 66, 1.5}, {10, 6.2, 64, 2.5},
            {11, 1.5, 74, 2.5}, {11, 4.5, 76, 4.0},
            {12, 0.8, 81, 2.0}, {12, 3.0, 78, 1.4}, {12, 4.6, 76, 1.0}, {12, 5.8, 78, 2.8},
            {13, 0.8, 86, 1.8}, {13, 2.8, 83, 1.4}, {13, 4.4, 81, 1.0}, {13, 5.6, 78, 3.0},
            {14, 1.0, 79, 1.4}, {14, 2.6, 78, 1.0}, {14, 3.8, 76, 1.0}, {14, 5.0, 74, 1.2}, {14, 6.4, 73, 2.4},
            {15, 1.0, 76, 3.0}, {15, 4.5, 69, 4.0},
            {16, 0.6, 74, 4.5},
        };
        theme.glints = {86, 88, 90, 93, 95, 98};
        return theme;
    }();
    return score;
}

Stereo theme1()
{
    const Score& score = theme1Score();
    // The score before the ending chord: the glints and the wind stop where it begins.
    const double body = chordTiming(score, score.chords.size() - 1, ChordSeconds).start;
    const double length = body + EndingSeconds;
    Stereo pads(length);
    Stereo lead(length);
    Stereo texture(length);

    PadStyle style;
    style.attack = 3.5;
    style.release = 5.0;
    style.cutoff = 1400.0;
    style.panSwing = 0.6;
    style.cycle = length;
    uint32_t seed = 1;
    for (std::size_t c = 0; c < score.chords.size(); ++c) {
        const ChordTiming timing = chordTiming(score, c, ChordSeconds);
        const PadStyle shaped = chordStyle(style, timing, 0.6, 6.5);
        const std::vector<double>& notes = score.chords[c].notes;
        for (std::size_t n = 0; n < notes.size(); ++n) {
            const float pan = -0.6f + 1.2f * static_cast<float>(n) / static_cast<float>(notes.size() - 1);
            padNote(pads, timing.start, timing.hold, notes[n], pan, n == 0 ? 0.05f : 0.075f, shaped, seed++);
        }
        rootNote(pads, timing, notes[0], timing.opening ? 0.6 : 2.5, timing.ending ? 6.0 : 4.0, 0.25f);
    }
    bool right = true;
    for (const MelodyNote& note : score.melody) {
        fluteNote(lead, ChordSeconds * note.chord + note.offset, note.length, note.note, right ? 0.25f : -0.1f, 0.14f);
        right = !right;
    }
    scatterGlints(texture, score.glints, 3.2, 0.05f, 7, body);
    scatterGusts(texture, 7.0, 450.0, 1300.0, 0.04f, 17, body);

    TrackMix mix;
    mix.echoSeconds = 0.6;
    return mixTrack(pads, lead, texture, mix);
}

} // namespace verda::synth
