#include "Music.h"

namespace verda::synth {

std::vector<double> notesOf(const Score& score)
{
    std::vector<double> notes;
    for (const Chord& chord : score.chords) {
        notes.insert(notes.end(), chord.notes.begin(), chord.notes.end());
        notes.push_back(bassNote(chord.notes.front()));
    }
    for (const MelodyNote& note : score.melody)
        notes.push_back(note.note);
    notes.insert(notes.end(), score.glints.begin(), score.glints.end());
    return notes;
}

void fluteNote(Stereo& out, double start, double length, double note, float pan, float gain)
{
    const double hz = noteHz(note);
    additiveTone(
        out, start, length + 1.2,
        [hz](double t) {
            const double depth = 0.004 * smoothStep(static_cast<float>((t - 0.35) / 0.6));
            return hz * (1.0 + depth * std::sin(2.0 * Pi * 4.8 * t));
        },
        [length](double t) { return swell(t, 0.18, length, 1.2) * static_cast<float>(std::exp(-0.12 * t)); },
        {{1.0, 1.0f, 0.0}, {2.0, 0.22f, 0.6}, {3.0, 0.07f, 1.0}, {4.0, 0.02f, 1.5}}, pan, gain);
}

void scatterGlints(Stereo& out, const std::vector<double>& notes, double every, float gain, uint32_t seed,
                   double until)
{
    Noise noise(seed);
    for (double t = every * noise.unit(); t < until; t += every * (0.5 + noise.unit())) {
        const double note = notes[noise.next() % notes.size()];
        bell(out, t, 3.0, noteHz(note), 3.5, 1.1, 4.0, 1.6, 0.9f * noise.bipolar(), gain * (0.6f + 0.4f * noise.unit()));
    }
}

void scatterGusts(Stereo& out, double every, double fromHz, double toHz, float gain, uint32_t seed, double until)
{
    Noise noise(seed);
    bool rising = true;
    for (double t = 0.0; t < until; t += every * (0.7 + 0.6 * noise.unit())) {
        const double seconds = every * 1.6;
        breath(out, t, seconds, rising ? fromHz : toHz, rising ? toHz : fromHz, 1.4, gain * (0.7f + 0.3f * noise.unit()),
               noise.next());
        rising = !rising;
    }
}

Stereo mixTrack(Stereo& pads, Stereo& lead, Stereo& texture, const TrackMix& mix)
{
    applyPingPong(lead, mix.echoSeconds, mix.echoFeedback, mix.echoWet, 2500.0);
    Stereo out(pads.frames());
    out.mix(pads, 1.0f);
    out.mix(lead, 1.0f);
    out.mix(texture, 1.0f);
    ReverbSettings room;
    room.decaySeconds = mix.reverbSeconds;
    room.wet = mix.reverbWet;
    room.damping = 4500.0;
    room.preDelay = 0.03;
    applyReverb(out, room);
    applyHighPass(out, mix.lowCut);
    fadeOut(out, mix.fadeSeconds);
    return out;
}

} // namespace verda::synth
