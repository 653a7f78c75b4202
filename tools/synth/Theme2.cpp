// theme2, the levels' second track: F Dorian, darker and more inward than theme1. Sixteen
// chords of nine and a half seconds (two minutes thirty-two), glassy organ pads over a low
// filtered swell, a slow mallet melody, distant shimmer and a deep wind.
#include "Music.h"
#include "Sounds.h"

namespace verda::synth {

namespace {

// Sixteen chords of this length make a loop of 152 s.
constexpr double ChordSeconds = 9.5;

// Chords hold four or five notes, lowest first. theme2() builds the bass on the first note and
// doubles the last two in glass.
const std::vector<Chord>& chords()
{
    static const Chord fMin9{{41, 48, 56, 63, 67}};
    static const Chord bFlat13{{46, 53, 56, 62, 67}};
    static const Chord dFlatMaj7{{49, 56, 60, 65}};
    static const Chord eFlat69{{51, 58, 60, 65, 67}};
    static const Chord cMin7{{48, 55, 58, 63}};
    static const Chord aFlatMaj7{{44, 51, 55, 60}};
    static const Chord cSus7{{48, 55, 58, 65}};
    static const std::vector<Chord> score = {
        fMin9, bFlat13, fMin9, bFlat13, dFlatMaj7, eFlat69, cMin7, fMin9,
        fMin9, bFlat13, aFlatMaj7, bFlat13, dFlatMaj7, eFlat69, cMin7, cSus7,
    };
    return score;
}

// The melody rests over chords 0, 1, 8 and 9; its first note comes at 2 * 9.5 + 1 = 20 s. Lengths
// may overlap the next note, as the bells are left to ring into each other.
const std::vector<MelodyNote>& melody()
{
    static const std::vector<MelodyNote> notes = {
        {2, 1.0, 72, 2}, {2, 2.2, 75, 2}, {2, 3.4, 77, 3}, {2, 6.5, 79, 3},
        {3, 1.0, 77, 2}, {3, 2.2, 74, 2}, {3, 4.5, 72, 2}, {3, 6.8, 70, 3},
        {4, 1.0, 68, 2}, {4, 2.2, 72, 2}, {4, 3.4, 77, 3}, {4, 6.0, 75, 3},
        {5, 1.0, 79, 2}, {5, 2.2, 77, 2}, {5, 3.4, 75, 3}, {5, 6.0, 72, 3},
        {6, 1.0, 70, 2}, {6, 3.0, 67, 2}, {6, 5.5, 75, 3},
        {7, 1.0, 72, 3}, {7, 4.0, 68, 2}, {7, 6.5, 67, 3},
        {10, 1.0, 75, 2}, {10, 2.2, 79, 2}, {10, 3.4, 84, 3}, {10, 6.0, 82, 3},
        {11, 1.0, 80, 2}, {11, 2.2, 79, 2}, {11, 3.4, 77, 3}, {11, 6.0, 74, 3},
        {12, 1.0, 77, 2}, {12, 2.5, 75, 2}, {12, 4.0, 72, 2}, {12, 6.5, 68, 3},
        {13, 1.0, 70, 2}, {13, 2.5, 72, 2}, {13, 4.0, 79, 3},
        {14, 1.0, 77, 2}, {14, 3.0, 75, 2}, {14, 5.5, 74, 3},
        {15, 1.0, 72, 3}, {15, 5.0, 67, 3},
    };
    return notes;
}

// A glassy organ tone: a few pure partials with a slow tremolo, swelling in and out.
void glassNote(Stereo& out, double start, double length, double note, float pan, float gain, double tremoloPhase)
{
    const double hz = noteHz(note);
    // The 5 s added to the length match the swell's release, so a 9.5 s chord sounds for 14.5 s
    // and fades under the next one.
    additiveTone(
        out, start, length + 5.0, [hz](double) { return hz; },
        [length, tremoloPhase](double t) {
            // The factor moves between 0.7 and 1, so the tremolo dips without falling silent or
            // lifting the note above its swell.
            return swell(t, 4.0, length, 5.0) * (0.85f + 0.15f * sine(0.21 * t + tremoloPhase));
        },
        {{1.0, 1.0f, 0.0}, {2.0, 0.3f, 0.0}, {3.0, 0.1f, 0.0}, {5.0, 0.03f, 0.0}}, pan, gain);
}

} // namespace

// Works in the same three layers as theme1, with glass notes added to the pads and bells as the
// lead. Sounds again outlast the loop: the last bell starts at 147.5 s and rings 5.5 s, to 153 s,
// so the layers are made as loops.
Stereo theme2()
{
    const double length = ChordSeconds * static_cast<double>(chords().size());
    Stereo pads(length, true);
    Stereo lead(length, true);
    Stereo texture(length, true);

    PadStyle style;
    style.attack = 4.0;
    style.release = 5.5;
    style.cutoff = 520.0;
    style.cutoffSwing = 0.45;
    style.detuneCents = 7.0;
    style.cycle = length;
    style.driftTurns = 4;
    // The 74 pad notes use seeds 101 to 174, apart from those of theme1's pads.
    uint32_t seed = 101;
    for (std::size_t c = 0; c < chords().size(); ++c) {
        const double start = ChordSeconds * static_cast<double>(c);
        const std::vector<double>& notes = chords()[c].notes;
        for (std::size_t n = 0; n < notes.size(); ++n) {
            // Runs opposite to theme1, from the lowest note at 0.55 to the highest at -0.55. Here
            // too a chord needs at least two notes.
            const float pan = 0.55f - 1.1f * static_cast<float>(n) / static_cast<float>(notes.size() - 1);
            padNote(pads, start, ChordSeconds, notes[n], pan, 0.06f, style, seed++);
            // Picks the top two notes; for fMin9, 63 and 67 also sound as glass at 75 and 79, on
            // the side opposite their pads. Adding 2 to n avoids the unsigned wrap that
            // subtracting from a small size could cause.
            if (n + 2 >= notes.size())
                glassNote(pads, start, ChordSeconds, notes[n] + 12.0, -pan, 0.025f, static_cast<double>(n));
        }
        // The limit in bassNote is inclusive: 48 drops to 36, while 46 would reach 34 and stays.
        const double root = noteHz(bassNote(notes[0]));
        additiveTone(
            pads, start, ChordSeconds + 4.0, [root](double) { return root; },
            [](double t) { return swell(t, 3.0, ChordSeconds, 4.0); }, {{1.0, 1.0f, 0.0}, {2.0, 0.3f, 0.0}}, 0.0f,
            0.1f);
    }
    float pan = -0.35f;
    for (const MelodyNote& note : melody()) {
        const double start = ChordSeconds * note.chord + note.offset;
        // Each bell rings 2.5 s past its written length, and the pan swaps sides after every note.
        bell(lead, start, note.length + 2.5, noteHz(note.note), 1.0, 1.3, 2.5, 1.1, pan, 0.12f);
        pan = -pan;
    }
    // Glints come from C, E flat, F, G and B flat, whatever the chord.
    scatterGlints(texture, {84, 87, 89, 91, 94, 96}, 4.5, 0.025f, 23);
    scatterGusts(texture, 9.0, 220.0, 700.0, 0.05f, 31);

    // Only echoWet keeps its default, 0.3; the echo and the room are both longer than in theme1.
    LoopMix mix;
    mix.echoSeconds = 0.79;
    mix.echoFeedback = 0.4f;
    mix.reverbSeconds = 5.5;
    mix.reverbWet = 0.4f;
    return mixLoop(pads, lead, texture, mix);
}

} // namespace verda::synth
