/*
 * Builds a music track from a score in two stages. A theme such as theme1 gets each chord's start
 * and hold from chordTiming, shapes its pads with chordStyle and sounds roots, flute notes, glints
 * and gusts into separate pad, lead and texture buffers. mixTrack then joins those buffers, so it
 * must run after the last note is laid down.
 */
#include "Music.h"

namespace verda::synth {

std::vector<double> notesOf(const Score& score)
{
    std::vector<double> notes;
    for (const Chord& chord : score.chords) {
        notes.insert(notes.end(), chord.notes.begin(), chord.notes.end());
        // A chord needs at least one note, its root first. Root 50 adds 38; root 43 adds a second
        // 43, since 31 would fall below the limit of 36.
        notes.push_back(bassNote(chord.notes.front()));
    }
    for (const MelodyNote& note : score.melody)
        notes.push_back(note.note);
    notes.insert(notes.end(), score.glints.begin(), score.glints.end());
    return notes;
}

ChordTiming chordTiming(const Score& score, std::size_t chord, double chordSeconds)
{
    constexpr double EndingHold = 3.0;
    // Written as chord + 1 so that an empty score cannot wrap size() - 1 around. With 17 chords of
    // 9 s, chord 16 starts at 144 s and holds for 3 s.
    const bool ending = chord + 1 == score.chords.size();
    return {chordSeconds * static_cast<double>(chord), ending ? EndingHold : chordSeconds, chord == 0, ending};
}

PadStyle chordStyle(const PadStyle& style, const ChordTiming& timing, double openingAttack, double endingRelease)
{
    PadStyle shaped = style;
    if (timing.opening)
        shaped.attack = openingAttack;
    if (timing.ending)
        shaped.release = endingRelease;
    return shaped;
}

void rootNote(Stereo& out, const ChordTiming& timing, double root, double attack, double release, float second)
{
    const double hz = noteHz(bassNote(root));
    const double hold = timing.hold;
    // The tone lasts hold + release because swell reaches zero exactly there; the release
    // therefore overlaps the next chord's attack.
    additiveTone(
        out, timing.start, hold + release, [hz](double) { return hz; },
        [=](double t) { return swell(t, attack, hold, release); }, {{1.0, 1.0f, 0.0}, {2.0, second, 0.0}}, 0.0f, 0.06f);
}

void fluteNote(Stereo& out, double start, double length, double note, float pan, float gain)
{
    const double hz = noteHz(note);
    additiveTone(
        out, start, length + 1.2,
        [hz](double t) {
            // The vibrato is absent until 0.35 s and reaches its full 0.4 % (about 7 cents) at
            // 0.95 s, so short notes stay nearly straight.
            const double depth = 0.004 * smoothStep(static_cast<float>((t - 0.35) / 0.6));
            return hz * (1.0 + depth * std::sin(2.0 * Pi * 4.8 * t));
        },
        [length](double t) { return swell(t, 0.18, length, 1.2) * static_cast<float>(std::exp(-0.12 * t)); },
        {{1.0, 1.0f, 0.0}, {2.0, 0.3f, 0.6}, {3.0, 0.12f, 1.0}, {4.0, 0.05f, 1.5}, {5.0, 0.025f, 2.0}}, pan, gain);
    // The breath that starts the note: a puff of noise around its upper overtones.
    breath(out, start, 0.16, hz * 5.0, hz * 3.0, 4.0, gain * 0.3f, static_cast<uint32_t>(start * 1000.0) + 7u);
}

void scatterGlints(Stereo& out, const std::vector<double>& notes, double every, float gain, uint32_t seed,
                   double until)
{
    Noise noise(seed);
    // Steps run from 0.5 to 1.5 times `every`, 1.6 to 4.8 s for 3.2, so `every` must be positive
    // or the loop never ends. `until` bounds the strikes, not their ringing. The draws share one
    // sequence: adding or reordering one changes every later glint.
    for (double t = every * noise.unit(); t < until; t += every * (0.5 + noise.unit())) {
        const double hz = noteHz(notes[noise.next() % notes.size()]);
        const float pan = 0.9f * noise.bipolar();
        const float level = gain * (0.6f + 0.4f * noise.unit());
        bell(out, t, 3.0, hz, 3.5, 1.1, 4.0, 1.6, pan, level);
        // A glassy sparkle over the strike, its inharmonic partials dying first.
        additiveTone(
            out, t, 1.5, [hz](double) { return hz; }, [](double s) { return pluck(s, 0.002, 3.0); },
            {{2.76, 1.0f, 2.0}, {5.40, 0.5f, 4.0}, {8.93, 0.25f, 6.0}}, -pan, level * 0.45f);
    }
}

void scatterGusts(Stereo& out, double every, double fromHz, double toHz, float gain, uint32_t seed, double until)
{
    Noise noise(seed);
    bool rising = true;
    for (double t = 0.0; t < until; t += every * (0.7 + 0.6 * noise.unit())) {
        // Gusts outlast the longest step, 1.3 times `every`, so neighbours overlap without a gap:
        // at 7 s they last 11.2 s and start at most 9.1 s apart.
        const double seconds = every * 1.6;
        const float level = gain * (0.7f + 0.3f * noise.unit());
        breath(out, t, seconds, rising ? fromHz : toHz, rising ? toHz : fromHz, 1.4, level, noise.next());
        // The air the gust carries, high and faint.
        breath(out, t, seconds, rising ? 7000.0 : 10000.0, rising ? 10000.0 : 7000.0, 0.8, level * 0.25f, noise.next());
        rising = !rising;
    }
}

Stereo mixTrack(Stereo& pads, Stereo& lead, Stereo& texture, const TrackMix& mix)
{
    // Only the lead echoes, and it is changed in place, so a second mix of the same buffer would
    // echo the echoes.
    applyPingPong(lead, mix.echoSeconds, mix.echoFeedback, mix.echoWet, 2500.0);
    Stereo out(pads.frames());
    out.mix(pads, 1.0f);
    out.mix(lead, 1.0f);
    out.mix(texture, 1.0f);
    ReverbSettings room;
    room.decaySeconds = mix.reverbSeconds;
    room.wet = mix.reverbWet;
    room.damping = 7000.0;
    room.preDelay = 0.03;
    applyReverb(out, room);
    applyHighPass(out, mix.lowCut);
    applyLowShelf(out, mix.shelfCorner, mix.shelfDb);
    // The fade comes last because the reverb would otherwise spread sound back into the silenced
    // end.
    fadeOut(out, mix.fadeSeconds);
    return out;
}

} // namespace verda::synth
