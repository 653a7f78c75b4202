#pragma once

#include "Voices.h"

#include <vector>

// What the two music tracks share: a score of chords, melody notes and glints, the voices
// they are played on, and how a track is mixed and brought to its end.
namespace verda::synth {

struct Chord {
    std::vector<double> notes; // MIDI note numbers, lowest first
};

struct MelodyNote {
    int chord;     // index of the chord it sounds over
    double offset; // seconds after that chord starts
    double note;
    double length;
};

// A theme's notes: its chords (the last one the ending's, held and let ring), the melody over
// them and the high notes its glints are drawn from.
struct Score {
    std::vector<Chord> chords;
    std::vector<MelodyNote> melody;
    std::vector<double> glints;
};

const Score& theme1Score();
const Score& theme2Score();

// Every note a score sounds, the pads' roots an octave down included: the pitches the effects
// must sit with.
std::vector<double> notesOf(const Score& score);

// The chord's root an octave down, unless that falls below C2 (65 Hz), where it would only
// rumble.
inline double bassNote(double root)
{
    return root - 12.0 >= 36.0 ? root - 12.0 : root;
}

// When a chord of a score sounds: each for the score's chord length, except that the opening
// chord rises quickly out of the quiet before the track and the ending one, the last, is held
// a while and let ring out.
struct ChordTiming {
    double start;
    double hold;
    bool opening;
    bool ending;
};
ChordTiming chordTiming(const Score& score, std::size_t chord, double chordSeconds);

// A theme's pad style for one chord: quicker to rise at the opening, longer to ring at the end.
PadStyle chordStyle(const PadStyle& style, const ChordTiming& timing, double openingAttack, double endingRelease);

// The chord's root an octave down (see bassNote), a round low tone felt more than heard,
// swelling in over `attack` and out over `release`; `second` is its octave's level.
void rootNote(Stereo& out, const ChordTiming& timing, double root, double attack, double release, float second);

// A soft, breathy lead: a few sine partials, a breath of noise at its onset, and a vibrato
// that comes in as the note settles.
void fluteNote(Stereo& out, double start, double length, double note, float pan, float gain);

// High glints and wind gusts scattered from the start until `until` seconds; the seed decides
// where.
void scatterGlints(Stereo& out, const std::vector<double>& notes, double every, float gain, uint32_t seed,
                   double until);
void scatterGusts(Stereo& out, double every, double fromHz, double toHz, float gain, uint32_t seed, double until);

// Echo and room over the layers of a track, then the master filters and the last fade.
struct TrackMix {
    double echoSeconds = 0.6;
    float echoFeedback = 0.35f;
    float echoWet = 0.3f;
    double reverbSeconds = 4.5;
    float reverbWet = 0.35f;
    // Below this the master is cut, and below the shelf lowered: the pads' roots keep their
    // warmth, not their rumble.
    double lowCut = 60.0;
    double shelfCorner = 300.0;
    double shelfDb = -7.0;
    // The last seconds, where the ending's tail is brought down to silence.
    double fadeSeconds = 0.6;
};
Stereo mixTrack(Stereo& pads, Stereo& lead, Stereo& texture, const TrackMix& mix);

} // namespace verda::synth
