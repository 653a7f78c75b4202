/*
 * Three voices are synthesised one sample at a time and mixed into the caller's stereo buffer
 * through `out.add`. Each rounds its start time to a frame offset, truncates its duration to a
 * frame count, and adds at offset plus index. Oscillator, noise and filter state is local to the
 * call, so a note's random choices come from its seed alone.
 */
#include "Voices.h"

namespace verda::synth {

void bell(Stereo& out, double start, double seconds, double hz, double ratio, double index, double indexDecay,
          double decayPerSecond, float pan, float gain)
{
    float leftGain = 0.0f;
    float rightGain = 0.0f;
    panGains(pan, leftGain, rightGain);
    const auto first = static_cast<std::size_t>(std::lround(start * SampleRate));
    const auto frames = static_cast<std::size_t>(seconds * SampleRate);
    double carrier = 0.0;
    double modulator = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // Phases here count turns, not radians, so the index is divided by 2 pi: an index of 3
        // swings the carrier by about 0.48 turns at the strike.
        const double depth = index * std::exp(-indexDecay * t) / (2.0 * Pi);
        const float value = sine(carrier + depth * sine(modulator)) * pluck(t, 0.004, decayPerSecond) * gain;
        carrier += hz / SampleRate;
        modulator += hz * ratio / SampleRate;
        out.add(first + i, leftGain * value, rightGain * value);
    }
}

void padNote(Stereo& out, double start, double length, double note, float pan, float gain, const PadStyle& style,
             uint32_t seed)
{
    Noise noise(seed);
    Saw low;
    Saw high;
    // The order of the draws matters: swapping these or the later `driftPhase` draw changes the
    // sound a given seed makes.
    low.phase = noise.unit();
    high.phase = noise.unit();
    StateVariableFilter filter;
    const double hz = noteHz(note);
    // Dividing one saw and multiplying the other keeps the pair centred on the note; 5 cents gives
    // a factor of about 1.0029 each way, 10 cents apart in all.
    const double spread = std::pow(2.0, style.detuneCents / 1200.0);
    const double driftPhase = noise.unit();
    // Without a positive cycle, the drift is spread over the note's own length, release included.
    const double cycle = style.cycle > 0.0 ? style.cycle : length + style.release;
    const double total = length + style.release;
    const auto first = static_cast<std::size_t>(std::lround(start * SampleRate));
    const auto frames = static_cast<std::size_t>(total * SampleRate);
    float leftGain = 0.0f;
    float rightGain = 0.0f;
    float level = 0.0f;
    float levelStep = 0.0f;
    constexpr std::size_t Block = 32;
    for (std::size_t i = 0; i < frames; ++i) {
        if (i % Block == 0) {
            // Filter and pan drift with the absolute time, whole turns per cycle; the level is
            // ramped across the block.
            const double t = static_cast<double>(i) / SampleRate;
            const double turn = (start + t) / cycle * style.driftTurns + driftPhase;
            const float envelope = swell(t, style.attack, length, style.release);
            const float next = swell(t + static_cast<double>(Block) / SampleRate, style.attack, length, style.release);
            // With the default 900 Hz cutoff and 0.35 swing, this moves between 585 and 1215 Hz at
            // envelope 1, and between 351 and 729 Hz at envelope 0.
            filter.set(style.cutoff * (1.0 + style.cutoffSwing * sine(turn)) * (0.6 + 0.4 * envelope), 0.8);
            panGains(static_cast<float>(pan + style.panSwing * sine(turn * 0.5 + 0.25)), leftGain, rightGain);
            // Restarting from the envelope in each block stops rounding in the added steps from
            // building up.
            level = envelope * gain;
            levelStep = (next - envelope) * gain / static_cast<float>(Block);
        }
        filter.process(0.5f * (low.next(hz / spread) + high.next(hz * spread)));
        const float value = filter.low * level;
        level += levelStep;
        out.add(first + i, leftGain * value, rightGain * value);
    }
}

void breath(Stereo& out, double start, double seconds, double fromHz, double toHz, double q, float gain,
            uint32_t seed)
{
    Noise left(seed);
    // A second seed gives the right channel its own noise; the unsigned arithmetic wraps for large
    // seeds.
    Noise right(seed * 7919u + 13u);
    StateVariableFilter leftFilter;
    StateVariableFilter rightFilter;
    const auto first = static_cast<std::size_t>(std::lround(start * SampleRate));
    const auto frames = static_cast<std::size_t>(seconds * SampleRate);
    for (std::size_t i = 0; i < frames; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(frames);
        if (i % 32 == 0) {
            // The sweep moves by equal ratios, so 200 to 800 Hz passes 400 Hz halfway; both ends
            // must be above zero.
            const double hz = fromHz * std::pow(toHz / fromHz, x);
            leftFilter.set(hz, q);
            rightFilter.set(hz * 1.06, q);
        }
        leftFilter.process(left.bipolar());
        rightFilter.process(right.bipolar());
        // The squared sine starts at zero, reaches half level at a quarter of the way and peaks in
        // the middle.
        const float level = gain * static_cast<float>(std::sin(Pi * x) * std::sin(Pi * x));
        out.add(first + i, level * leftFilter.band, level * rightFilter.band);
    }
}

} // namespace verda::synth
