/*
 * Writes flute notes, glints and gusts into stereo layers and joins three such layers into one
 * loop. The scatter functions draw times, levels and pitches from a seeded Noise and walk the
 * whole length of the buffer they are given. mixLoop echoes the lead alone, sums the layers, then
 * applies reverb, filters and the valley at the seam, in that order.
 */
#include "Music.h"

namespace verda::synth {

// The tone runs 1.2 s past `length` to leave room for the swell's release.
void fluteNote(Stereo& out, double start, double length, double note, float pan, float gain)
{
    const double hz = noteHz(note);
    additiveTone(
        out, start, length + 1.2,
        [hz](double t) {
            // The vibrato starts to grow 0.35 s into the note and takes 0.6 s to reach 0.4 % of
            // the pitch, about 7 cents.
            const double depth = 0.004 * smoothStep(static_cast<float>((t - 0.35) / 0.6));
            return hz * (1.0 + depth * std::sin(2.0 * Pi * 4.8 * t));
        },
        [length](double t) { return swell(t, 0.18, length, 1.2) * static_cast<float>(std::exp(-0.12 * t)); },
        {{1.0, 1.0f, 0.0}, {2.0, 0.22f, 0.6}, {3.0, 0.07f, 1.0}, {4.0, 0.02f, 1.5}}, pan, gain);
}

void scatterGlints(Stereo& out, const std::vector<double>& notes, double every, float gain, uint32_t seed)
{
    Noise noise(seed);
    const double length = static_cast<double>(out.frames()) / SampleRate;
    // The added 0.5 keeps the gaps open: with `every` at 3.2, a draw of 0 still waits 1.6 s and a
    // draw of 0.5 waits 3.2 s.
    for (double t = every * noise.unit(); t < length; t += every * (0.5 + noise.unit())) {
        // `notes` must not be empty, as its size is the divisor.
        const double note = notes[noise.next() % notes.size()];
        bell(out, t, 3.0, noteHz(note), 3.5, 1.1, 4.0, 1.6, 0.9f * noise.bipolar(), gain * (0.6f + 0.4f * noise.unit()));
    }
}

void scatterGusts(Stereo& out, double every, double fromHz, double toHz, float gain, uint32_t seed)
{
    Noise noise(seed);
    const double length = static_cast<double>(out.frames()) / SampleRate;
    bool rising = true;
    for (double t = 0.0; t < length; t += every * (0.7 + 0.6 * noise.unit())) {
        // Gusts outlast the gaps between them: with `every` at 7 each blows for 11.2 s, while a
        // draw of 1 waits 9.1 s.
        const double seconds = every * 1.6;
        breath(out, t, seconds, rising ? fromHz : toHz, rising ? toHz : fromHz, 1.4, gain * (0.7f + 0.3f * noise.unit()),
               noise.next());
        // The next gust sweeps back from the frequency where this one ended.
        rising = !rising;
    }
}

Stereo mixLoop(Stereo& pads, Stereo& lead, Stereo& texture, const LoopMix& mix)
{
    // Works in place, so the caller's lead layer is changed.
    applyPingPong(lead, mix.echoSeconds, mix.echoFeedback, mix.echoWet, 2500.0);
    Stereo out(pads.frames(), true);
    out.mix(pads, 1.0f);
    out.mix(lead, 1.0f);
    out.mix(texture, 1.0f);
    ReverbSettings room;
    room.decaySeconds = mix.reverbSeconds;
    room.wet = mix.reverbWet;
    room.damping = 4500.0;
    room.preDelay = 0.03;
    applyReverb(out, room);
    applyHighPass(out, 30.0);
    applyLowPass(out, 6500.0);
    breatheAtSeam(out, 1.2, 0.7);
    return out;
}

// The game plays a track once and cuts it where its last whole buffer ends, a fraction of a
// second before the seam; a shallow valley there softens that cut, and the start (the same
// valley's other side) rises out of it, while a loop player still hears no seam.
void breatheAtSeam(Stereo& loop, double seconds, float depth)
{
    const std::size_t frames = loop.frames();
    const auto width = static_cast<std::size_t>(seconds * SampleRate);
    // Stopping at half the length keeps the two mirrored sides from scaling a sample twice.
    for (std::size_t i = 0; i < width && i < frames / 2; ++i) {
        const float gain = 1.0f - depth * (1.0f - smoothStep(static_cast<float>(i) / static_cast<float>(width)));
        loop.left[i] *= gain;
        loop.right[i] *= gain;
        loop.left[frames - 1 - i] *= gain;
        loop.right[frames - 1 - i] *= gain;
    }
}

} // namespace verda::synth
