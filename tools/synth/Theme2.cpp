// theme2, the levels' second track: E Dorian, darker and more inward than theme1, in the
// notes of theme1's D major so that the effects sit with both. Sixteen chords of nine and a
// half seconds, glassy organ pads over a low filtered swell, a slow mallet melody, distant
// shimmer and a deep wind; then the tonic held and let ring out to silence (two minutes and
// forty and a half seconds in all).
#include "Music.h"
#include "Sounds.h"

namespace verda::synth {

namespace {

constexpr double ChordSeconds = 9.5;
constexpr double EndingSeconds = 8.5;

// A glassy organ tone: a few pure partials with a slow tremolo, swelling in and out.
void glassNote(Stereo& out, double start, double length, double note, float pan, float gain, double tremoloPhase,
               double release)
{
    const double hz = noteHz(note);
    additiveTone(
        out, start, length + release, [hz](double) { return hz; },
        [length, tremoloPhase, release](double t) {
            return swell(t, 4.0, length, release) * (0.85f + 0.15f * sine(0.21 * t + tremoloPhase));
        },
        {{1.0, 1.0f, 0.0}, {2.0, 0.3f, 0.0}, {3.0, 0.1f, 0.0}, {5.0, 0.03f, 0.0}}, pan, gain);
}

} // namespace

const Score& theme2Score()
{
    static const Score score = [] {
        const Chord eMin9{{40, 47, 55, 62, 66}};
        const Chord a13{{45, 52, 55, 61, 66}};
        const Chord cMaj7{{48, 55, 59, 64}};
        const Chord d69{{50, 57, 59, 64, 66}};
        const Chord bMin7{{47, 54, 57, 62}};
        const Chord gMaj7{{43, 50, 54, 59}};
        const Chord bSus7{{47, 54, 57, 64}};
        const Chord eMin11{{40, 47, 55, 62, 69}};
        Score theme;
        theme.chords = {
            eMin9, a13, eMin9, a13, cMaj7, d69, bMin7, eMin9,
            eMin9, a13, gMaj7, a13, cMaj7, d69, bMin7, bSus7,
            eMin11,
        };
        theme.melody = {
            {2, 1.0, 71, 2}, {2, 2.2, 74, 2}, {2, 3.4, 76, 3}, {2, 6.5, 78, 3},
            {3, 1.0, 76, 2}, {3, 2.2, 73, 2}, {3, 4.5, 71, 2}, {3, 6.8, 69, 3},
            {4, 1.0, 67, 2}, {4, 2.2, 71, 2}, {4, 3.4, 76, 3}, {4, 6.0, 74, 3},
            {5, 1.0, 78, 2}, {5, 2.2, 76, 2}, {5, 3.4, 74, 3}, {5, 6.0, 71, 3},
            {6, 1.0, 69, 2}, {6, 3.0, 66, 2}, {6, 5.5, 74, 3},
            {7, 1.0, 71, 3}, {7, 4.0, 67, 2}, {7, 6.5, 66, 3},
            {10, 1.0, 74, 2}, {10, 2.2, 78, 2}, {10, 3.4, 83, 3}, {10, 6.0, 81, 3},
            {11, 1.0, 79, 2}, {11, 2.2, 78, 2}, {11, 3.4, 76, 3}, {11, 6.0, 73, 3},
            {12, 1.0, 76, 2}, {12, 2.5, 74, 2}, {12, 4.0, 71, 2}, {12, 6.5, 67, 3},
            {13, 1.0, 69, 2}, {13, 2.5, 71, 2}, {13, 4.0, 78, 3},
            {14, 1.0, 76, 2}, {14, 3.0, 74, 2}, {14, 5.5, 73, 3},
            {15, 1.0, 71, 3}, {15, 5.0, 66, 3},
            {16, 1.0, 76, 4},
        };
        theme.glints = {83, 86, 88, 90, 93, 95};
        return theme;
    }();
    return score;
}

Stereo theme2()
{
    const Score& score = theme2Score();
    // The score before the ending chord: the glints and the wind stop where it begins.
    const double body = chordTiming(score, score.chords.size() - 1, ChordSeconds).start;
    const double length = body + EndingSeconds;
    Stereo pads(length);
    Stereo lead(length);
    Stereo texture(length);

    PadStyle style;
    style.attack = 4.0;
    style.release = 5.5;
    style.cutoff = 1100.0;
    style.cutoffSwing = 0.45;
    style.detuneCents = 7.0;
    style.cycle = length;
    style.driftTurns = 4;
    uint32_t seed = 101;
    for (std::size_t c = 0; c < score.chords.size(); ++c) {
        const ChordTiming timing = chordTiming(score, c, ChordSeconds);
        const PadStyle shaped = chordStyle(style, timing, 0.7, 7.0);
        const std::vector<double>& notes = score.chords[c].notes;
        for (std::size_t n = 0; n < notes.size(); ++n) {
            const float pan = 0.55f - 1.1f * static_cast<float>(n) / static_cast<float>(notes.size() - 1);
            padNote(pads, timing.start, timing.hold, notes[n], pan, 0.06f, shaped, seed++);
            if (n + 2 >= notes.size())
                glassNote(pads, timing.start, timing.hold, notes[n] + 12.0, -pan, 0.025f, static_cast<double>(n),
                          timing.ending ? 6.5 : 5.0);
        }
        rootNote(pads, timing, notes[0], timing.opening ? 0.7 : 3.0, timing.ending ? 6.5 : 4.0, 0.3f);
    }
    float pan = -0.35f;
    for (const MelodyNote& note : score.melody) {
        const double start = ChordSeconds * note.chord + note.offset;
        bell(lead, start, note.length + 2.5, noteHz(note.note), 1.0, 1.3, 2.5, 1.1, pan, 0.15f);
        pan = -pan;
    }
    scatterGlints(texture, score.glints, 4.5, 0.035f, 23, body);
    scatterGusts(texture, 9.0, 220.0, 700.0, 0.05f, 31, body);

    TrackMix mix;
    mix.echoSeconds = 0.79;
    mix.echoFeedback = 0.4f;
    mix.reverbSeconds = 5.5;
    mix.reverbWet = 0.4f;
    // Its pads lie lower than theme1's: a deeper shelf keeps them from muddying the band.
    mix.shelfDb = -8.5;
    return mixTrack(pads, lead, texture, mix);
}

} // namespace verda::synth
