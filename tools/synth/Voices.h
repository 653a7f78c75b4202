#pragma once

#include "Dsp.h"

#include <algorithm>
#include <initializer_list>

// The instruments the effects and the music are played on. Every voice writes into a Stereo
// from a start time (seconds); what runs past the buffer's end is dropped.
namespace verda::synth {

// One sine partial of a tone: frequency ratio, level and extra decay per second.
struct Partial {
    double ratio;
    float level;
    double decay;
};

// A quick swell then an exponential fall: plucked and struck sounds.
inline float pluck(double t, double attack, double decayPerSecond)
{
    if (t < 0.0)
        return 0.0f;
    return smoothStep(static_cast<float>(t / attack)) * static_cast<float>(std::exp(-decayPerSecond * std::fmax(0.0, t - attack)));
}

// Partials above this are left out: the top of what the ear hears and the codec keeps.
inline constexpr double HighestPartial = 16000.0;

// A sum of sine partials whose pitch and level follow the given curves of time.
template <typename Pitch, typename Level>
void additiveTone(Stereo& out, double start, double seconds, Pitch pitch, Level level,
                  std::initializer_list<Partial> partials, float pan, float gain)
{
    float leftGain = 0.0f;
    float rightGain = 0.0f;
    panGains(pan, leftGain, rightGain);
    const auto first = static_cast<std::size_t>(std::lround(start * SampleRate));
    const auto frames = static_cast<std::size_t>(seconds * SampleRate);
    double phases[8] = {};
    double decays[8] = {};
    double factors[8] = {};
    const std::size_t count = std::min<std::size_t>(partials.size(), 8);
    for (std::size_t k = 0; k < count; ++k) {
        decays[k] = 1.0;
        factors[k] = std::exp(-partials.begin()[k].decay / SampleRate);
    }
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double hz = pitch(t);
        float value = 0.0f;
        for (std::size_t k = 0; k < count; ++k) {
            const Partial& partial = partials.begin()[k];
            const double partialHz = hz * partial.ratio;
            if (partialHz < HighestPartial)
                value += partial.level * static_cast<float>(decays[k]) * sine(phases[k]);
            phases[k] += partialHz / SampleRate;
            decays[k] *= factors[k];
        }
        value *= gain * level(t);
        out.add(first + i, leftGain * value, rightGain * value);
    }
}

// Two-operator FM bell: bright at the strike, mellowing as the modulation index falls.
void bell(Stereo& out, double start, double seconds, double hz, double ratio, double index, double indexDecay,
          double decayPerSecond, float pan, float gain);

// Filtered, softly detuned sawtooth pair: a warm pad note with a slowly breathing filter and
// a pan that drifts. The drift turns `driftTurns` times over `cycle` seconds of the track
// (the note's own length when 0), so that the notes of a piece drift together.
struct PadStyle {
    double attack = 3.0;
    double release = 4.0;
    double cutoff = 900.0;
    double cutoffSwing = 0.35;
    double detuneCents = 5.0;
    double panSwing = 0.45;
    double cycle = 0.0;
    int driftTurns = 3;
};
void padNote(Stereo& out, double start, double length, double note, float pan, float gain, const PadStyle& style,
             uint32_t seed);

// Band-passed noise swelling and fading like a breath of wind, its colour sweeping from
// one frequency to another.
void breath(Stereo& out, double start, double seconds, double fromHz, double toHz, double q, float gain,
            uint32_t seed);

} // namespace verda::synth
