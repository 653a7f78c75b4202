#pragma once

#include "Voices.h"

#include <vector>

// What the two music tracks share: a score of chords and melody notes, and how a loop is
// mixed so that its end runs into its start without a seam.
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

// The chord's root an octave down, unless that falls below C2 (65 Hz), where it would only
// rumble.
inline double bassNote(double root)
{
    return root - 12.0 >= 36.0 ? root - 12.0 : root;
}

// A soft, breathy lead: a few sine partials, a vibrato that comes in as the note settles.
void fluteNote(Stereo& out, double start, double length, double note, float pan, float gain);

// Wind gusts and high glints scattered over the whole loop; the seed decides where.
void scatterGlints(Stereo& out, const std::vector<double>& notes, double every, float gain, uint32_t seed);
void scatterGusts(Stereo& out, double every, double fromHz, double toHz, float gain, uint32_t seed);

// Echo and room over the layers of a loop, then the master filters.
struct LoopMix {
    double echoSeconds = 0.6;
    float echoFeedback = 0.35f;
    float echoWet = 0.3f;
    double reverbSeconds = 4.5;
    float reverbWet = 0.35f;
};
Stereo mixLoop(Stereo& pads, Stereo& lead, Stereo& texture, const LoopMix& mix);

// Lowers a loop's level towards its seam, `depth` of it at the seam itself, over `seconds` on
// either side, symmetrically so that the seam stays smooth.
void breatheAtSeam(Stereo& loop, double seconds, float depth);

} // namespace verda::synth
