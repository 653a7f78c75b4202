/*
 * Generates table-based sine values and applies effects in place to stereo signals. The effects
 * run frame by frame through runOver, with delay lines or biquad filters that start silent in
 * every call, so no state passes from one call to the next. The signal does not grow: echoes and
 * reverb that would sound past its last frame are lost, so the caller must leave room for them.
 */
#include "Dsp.h"

#include "Biquad.h"

#include <algorithm>
#include <array>

namespace verda::synth {

namespace {

constexpr int SineTableSize = 4096;

// The extra entry closes the cycle, so that interpolation in the last interval has a right-hand
// neighbour to read.
const std::array<float, SineTableSize + 1>& sineTable()
{
    // Built on the first call; the language makes this initialisation happen once even when
    // several threads arrive together.
    static const std::array<float, SineTableSize + 1> table = [] {
        std::array<float, SineTableSize + 1> values{};
        for (int i = 0; i <= SineTableSize; ++i)
            values[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * Pi * i / SineTableSize));
        return values;
    }();
    return table;
}

// A delay line of whole samples.
class Delay {
public:
    // At least one sample, because an empty line would leave read() nothing to return. A length of
    // 0 therefore delays by one frame.
    explicit Delay(std::size_t length) : line(std::max<std::size_t>(length, 1), 0.0f) {}
    float read() const { return line[position]; }
    // Overwrites the sample that read() returns and then moves on, so a frame must read before it
    // writes. With a length of 3, a value written in frame 0 is read in frame 3.
    void write(float value)
    {
        line[position] = value;
        if (++position == line.size())
            position = 0;
    }

private:
    std::vector<float> line;
    std::size_t position = 0;
};

// Runs `step(left, right)` over every frame of a signal, in place.
template <typename Step>
void runOver(Stereo& signal, Step step)
{
    for (std::size_t i = 0; i < signal.frames(); ++i)
        step(signal.left[i], signal.right[i]);
}

Biquad cookbook(double cutoff, bool highPass)
{
    // The cutoff has to lie between 0 and half the sample rate. Above that the sine turns
    // negative, a2 exceeds 1 and the filter is unstable.
    const double w0 = 2.0 * Pi * cutoff / SampleRate;
    // The square root of 0.5 is the Q of a Butterworth filter: no peak, and 3 dB down at the
    // cutoff.
    const double alpha = std::sin(w0) / (2.0 * std::sqrt(0.5));
    const double cosine = std::cos(w0);
    // Biquad has no a0, so every coefficient is divided by it here.
    const double a0 = 1.0 + alpha;
    Biquad filter;
    if (highPass) {
        filter.b0 = (1.0 + cosine) / 2.0 / a0;
        filter.b1 = -(1.0 + cosine) / a0;
    } else {
        filter.b0 = (1.0 - cosine) / 2.0 / a0;
        filter.b1 = (1.0 - cosine) / a0;
    }
    filter.b2 = filter.b0;
    filter.a1 = -2.0 * cosine / a0;
    filter.a2 = (1.0 - alpha) / a0;
    return filter;
}

// The cookbook's low shelf of slope 1: `gainDb` below the corner, nothing above it.
Biquad lowShelf(double corner, double gainDb)
{
    // This is the square root of the linear gain, because the shelf reaches a * a at the bottom:
    // -12 dB gives about 0.501, and its square is 0.251.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w0 = 2.0 * Pi * corner / SampleRate;
    const double cosine = std::cos(w0);
    const double alpha = std::sin(w0) / 2.0 * std::sqrt(2.0);
    const double root = 2.0 * std::sqrt(a) * alpha;
    const double a0 = (a + 1) + (a - 1) * cosine + root;
    Biquad filter;
    filter.b0 = a * ((a + 1) - (a - 1) * cosine + root) / a0;
    filter.b1 = 2 * a * ((a - 1) - (a + 1) * cosine) / a0;
    filter.b2 = a * ((a + 1) - (a - 1) * cosine - root) / a0;
    filter.a1 = -2 * ((a - 1) + (a + 1) * cosine) / a0;
    filter.a2 = ((a + 1) + (a - 1) * cosine - root) / a0;
    return filter;
}

void applyBiquad(Stereo& signal, const Biquad& filter)
{
    // One copy for each channel, since the filter carries its past samples; a shared one would
    // leak left into right.
    Biquad left = filter;
    Biquad right = filter;
    runOver(signal, [&](float& l, float& r) {
        l = left.process(l);
        r = right.process(r);
    });
}

} // namespace

float sine(double phase)
{
    // The phase counts cycles. Floor also wraps negative ones upwards: -0.25 becomes 0.75, table
    // position 3072, and gives -1.
    const double wrapped = phase - std::floor(phase);
    const double position = wrapped * SineTableSize;
    const int index = static_cast<int>(position);
    const float fraction = static_cast<float>(position - index);
    const auto& table = sineTable();
    return table[static_cast<std::size_t>(index)]
           + fraction * (table[static_cast<std::size_t>(index) + 1] - table[static_cast<std::size_t>(index)]);
}

Stereo::Stereo(double seconds) : Stereo(static_cast<std::size_t>(std::lround(seconds * SampleRate))) {}

void Stereo::mix(const Stereo& other, float gain)
{
    // The shorter signal sets the length; what `other` has beyond this one's end is dropped.
    const std::size_t count = std::min(frames(), other.frames());
    for (std::size_t i = 0; i < count; ++i) {
        left[i] += gain * other.left[i];
        right[i] += gain * other.right[i];
    }
}

void applyReverb(Stereo& signal, const ReverbSettings& settings)
{
    // Prime lengths between 40 and 101 ms keep the echoes from lining up.
    static constexpr std::array<int, 8> lengths = {1931, 2221, 2633, 3023, 3449, 3907, 4339, 4831};
    std::vector<Delay> lines;
    std::array<float, 8> feedback{};
    std::array<OnePole, 8> damping{};
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        lines.emplace_back(static_cast<std::size_t>(lengths[i]));
        // Chosen so that every line falls by 60 dB in decaySeconds whatever its length: a longer
        // line goes round less often and loses more each time. decaySeconds must be above 0.
        feedback[i] = static_cast<float>(std::pow(10.0, -3.0 * lengths[i] / (SampleRate * settings.decaySeconds)));
        damping[i].set(settings.damping);
    }
    Delay preDelay(static_cast<std::size_t>(settings.preDelay * SampleRate));
    runOver(signal, [&](float& l, float& r) {
        const float input = preDelay.read();
        preDelay.write(0.5f * (l + r));
        std::array<float, 8> outs{};
        float sum = 0.0f;
        // All eight outputs are needed before the first write, as the feedback uses their sum. The
        // 0.25 below is 2 / 8, so it must change with the number of lines or the matrix no longer
        // preserves energy.
        for (std::size_t i = 0; i < 8; ++i) {
            outs[i] = damping[i].process(lines[i].read());
            sum += outs[i];
        }
        // Householder feedback matrix: every line feeds every other, energy preserved.
        const float spread = sum * 0.25f;
        float wetLeft = 0.0f;
        float wetRight = 0.0f;
        for (std::size_t i = 0; i < 8; ++i) {
            const float sign = (i & 1) ? -1.0f : 1.0f;
            lines[i].write(feedback[i] * (outs[i] - spread) + sign * input * 0.35f);
            // Odd lines are heard on the right and even ones on the left, which gives the two
            // sides different echoes.
            if (i & 1)
                wetRight += outs[i];
            else
                wetLeft += outs[i];
        }
        l = settings.dry * l + settings.wet * 0.5f * wetLeft;
        r = settings.dry * r + settings.wet * 0.5f * wetRight;
    });
}

// Both channels are mixed to mono and enter the left line only; the right line is fed by the left.
// Leaving damping aside, a click of 1 returns left at 1 after one delay, right at feedbackGain
// after two and left at its square after three, each times `wet`. The gain must stay below 1 for
// the echoes to die away.
void applyPingPong(Stereo& signal, double delaySeconds, float feedbackGain, float wet, double dampingCutoff)
{
    const auto length = static_cast<std::size_t>(delaySeconds * SampleRate);
    Delay left(length);
    Delay right(length);
    OnePole damping;
    damping.set(dampingCutoff);
    runOver(signal, [&](float& l, float& r) {
        // Both reads come before the writes, which move the lines on.
        const float echoLeft = left.read();
        const float echoRight = right.read();
        left.write(damping.process(0.5f * (l + r) + feedbackGain * echoRight));
        right.write(feedbackGain * echoLeft);
        l += wet * echoLeft;
        r += wet * echoRight;
    });
}

void applyLowPass(Stereo& signal, double cutoff)
{
    applyBiquad(signal, cookbook(cutoff, false));
}

void applyHighPass(Stereo& signal, double cutoff)
{
    applyBiquad(signal, cookbook(cutoff, true));
}

void applyLowShelf(Stereo& signal, double corner, double gainDb)
{
    applyBiquad(signal, lowShelf(corner, gainDb));
}

void saturate(Stereo& signal, float drive)
{
    float peak = 0.0f;
    for (std::size_t i = 0; i < signal.frames(); ++i)
        peak = std::max({peak, std::fabs(signal.left[i]), std::fabs(signal.right[i])});
    // Silence has nothing to shape, and the peak is a divisor below.
    if (peak <= 0.0f)
        return;
    // Scaled so that the peak keeps its level while quieter samples rise: with peak 0.5 and drive
    // 2, 0.5 stays and 0.25 becomes about 0.395. The drive must not be 0, as its tanh is a
    // divisor.
    const float scale = peak / std::tanh(drive);
    runOver(signal, [&](float& l, float& r) {
        l = scale * std::tanh(drive * l / peak);
        r = scale * std::tanh(drive * r / peak);
    });
}

void fadeOut(Stereo& signal, double seconds)
{
    const std::size_t frames = signal.frames();
    // Limiting the span to the signal keeps the index below from going under 0; a signal shorter
    // than the fade is faded over its whole length.
    const auto span = std::min(frames, static_cast<std::size_t>(seconds * SampleRate));
    for (std::size_t i = 0; i < span; ++i) {
        // Counting from i + 1 makes the step's argument reach exactly 1 on the last frame.
        const float gain = 1.0f - smoothStep(static_cast<float>(i + 1) / static_cast<float>(span));
        signal.left[frames - span + i] *= gain;
        signal.right[frames - span + i] *= gain;
    }
}

} // namespace verda::synth
