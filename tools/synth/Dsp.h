#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// The building blocks of the game's synthesised sounds: oscillators, filters, envelopes,
// a stereo buffer and a reverb. Everything is deterministic: the same build makes the same
// samples on every machine.
namespace verda::synth {

// The rate the game's audio context asks for, so that the sounds play without resampling:
// the whole band, up to the air and shimmer above 8 kHz.
inline constexpr int SampleRate = 48000;
inline constexpr double Pi = 3.14159265358979323846;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double noteHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Sine of a phase in cycles, from a table: cheap enough for hundreds of voices.
float sine(double phase);

// A small fast generator of its own, so that no library's sequence decides a note.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed ? seed : 1u) {}
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in [-1, 1).
    float bipolar() { return static_cast<float>(next() >> 8) / 8388608.0f - 1.0f; }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }

private:
    uint32_t state;
};

// Raised-cosine step from 0 at x <= 0 to 1 at x >= 1: no corner for the ear to hear.
inline float smoothStep(float x)
{
    if (x <= 0.0f)
        return 0.0f;
    if (x >= 1.0f)
        return 1.0f;
    return 0.5f - 0.5f * std::cos(static_cast<float>(Pi) * x);
}

// Attack, hold at 1, then release to 0, all with smooth corners; t in seconds from the start.
inline float swell(double t, double attack, double length, double release)
{
    if (t < 0.0 || t > length + release)
        return 0.0f;
    float level = attack > 0.0 ? smoothStep(static_cast<float>(t / attack)) : 1.0f;
    if (t > length)
        level *= 1.0f - smoothStep(static_cast<float>((t - length) / release));
    return level;
}

// Constant-power pan: -1 left, 0 centre, +1 right.
inline void panGains(float pan, float& left, float& right)
{
    const float angle = (pan + 1.0f) * 0.25f * static_cast<float>(Pi);
    left = std::cos(angle);
    right = std::sin(angle);
}

// Band-limited sawtooth (polyBLEP), for warm pads once filtered.
class Saw {
public:
    float next(double hz)
    {
        const double step = hz / SampleRate;
        phase += step;
        if (phase >= 1.0)
            phase -= 1.0;
        double value = 2.0 * phase - 1.0;
        if (phase < step) {
            const double t = phase / step;
            value -= t + t - t * t - 1.0;
        } else if (phase > 1.0 - step) {
            const double t = (phase - 1.0) / step;
            value -= t * t + t + t + 1.0;
        }
        return static_cast<float>(value);
    }
    double phase = 0.0;
};

// Zavalishin's state-variable filter: low-pass and band-pass outputs of one resonant stage.
class StateVariableFilter {
public:
    void set(double cutoff, double q)
    {
        g = std::tan(Pi * std::fmin(cutoff, SampleRate * 0.45) / SampleRate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
    }
    void process(float in)
    {
        const double v3 = in - ic2;
        const double v1 = a1 * (ic1 + g * v3);
        const double v2 = ic2 + g * v1;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        band = static_cast<float>(v1);
        low = static_cast<float>(v2);
    }
    float low = 0.0f;
    float band = 0.0f;

private:
    double g = 0.0, k = 1.0, a1 = 1.0, ic1 = 0.0, ic2 = 0.0;
};

// One-pole low-pass, for smoothing and for damping inside the reverb.
class OnePole {
public:
    void set(double cutoff) { coefficient = static_cast<float>(1.0 - std::exp(-2.0 * Pi * cutoff / SampleRate)); }
    float process(float in) { return state += coefficient * (in - state); }

private:
    float coefficient = 1.0f;
    float state = 0.0f;
};

// Two channels of samples; what is written past the end is dropped.
class Stereo {
public:
    explicit Stereo(double seconds);
    explicit Stereo(std::size_t frames) : left(frames), right(frames) {}

    std::size_t frames() const { return left.size(); }
    double seconds() const { return static_cast<double>(frames()) / SampleRate; }
    void add(std::size_t frame, float l, float r)
    {
        if (frame >= left.size())
            return;
        left[frame] += l;
        right[frame] += r;
    }
    void mix(const Stereo& other, float gain);

    std::vector<float> left;
    std::vector<float> right;
};

// A feedback-delay-network reverb with damped, slowly decaying tails.
struct ReverbSettings {
    double decaySeconds = 2.0;
    double damping = 4000.0;
    double preDelay = 0.02;
    float wet = 0.3f;
    float dry = 1.0f;
};
void applyReverb(Stereo& signal, const ReverbSettings& settings);

// A stereo echo bouncing between the sides, each repeat darker.
void applyPingPong(Stereo& signal, double delaySeconds, float feedback, float wet, double damping);

// Low-pass and DC-free high-pass over both channels, 12 dB/octave (Butterworth).
void applyLowPass(Stereo& signal, double cutoff);
void applyHighPass(Stereo& signal, double cutoff);
// Lowers (or raises) everything below the corner by `gainDb`.
void applyLowShelf(Stereo& signal, double corner, double gainDb);

// Rounds the loudest moments off (tanh, scaled to the signal's own peak, which it keeps): a
// softer strike and overtones that small speakers play.
void saturate(Stereo& signal, float drive);

// Fades the last `seconds` of a one-shot sound to silence.
void fadeOut(Stereo& signal, double seconds);

} // namespace verda::synth
