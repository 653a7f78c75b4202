/*
 * Measures a sound's integrated loudness, sample peak and RMS from its planar channels. Each
 * channel runs through its own shelf and high-pass filter, and the squared results add up frame by
 * frame into one power curve. That curve is averaged in overlapping blocks, and two rounds of
 * gating choose the blocks that make the final mean. Peak and RMS come from the unfiltered
 * samples.
 */
#include "Loudness.h"

#include "Biquad.h"

#include <algorithm>
#include <cmath>

namespace verda::synth {

namespace {

constexpr double Pi = 3.14159265358979323846;

// The K-weighting's two stages (a +4 dB shelf above 1.5 kHz, a high-pass at 38 Hz), derived
// for any sample rate from their analogue prototypes.
Biquad shelf(int rate)
{
    const double gain = 4.0;
    const double q = 1.0 / std::sqrt(2.0);
    const double w0 = 2.0 * Pi * 1500.0 / rate;
    // The shelf's top gain is a squared, hence 40 and not 20: 10^(4/40) is 1.259, whose square
    // 1.585 is +4 dB.
    const double a = std::pow(10.0, gain / 40.0);
    const double alpha = std::sin(w0) / (2.0 * q);
    const double c = std::cos(w0);
    const double root = 2.0 * std::sqrt(a) * alpha;
    const double a0 = (a + 1) - (a - 1) * c + root;
    // Three feed-forward terms, then two feedback terms, all divided by a0 so that the leading
    // feedback coefficient is 1.
    return {a * ((a + 1) + (a - 1) * c + root) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
            a * ((a + 1) + (a - 1) * c - root) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
            ((a + 1) - (a - 1) * c - root) / a0};
}

Biquad highPass(int rate)
{
    const double w0 = 2.0 * Pi * 38.0 / rate;
    const double alpha = std::sin(w0) / (2.0 * 0.5);
    const double c = std::cos(w0);
    const double a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

double toLufs(double power)
{
    // Zero power has no logarithm, so silence reads as -200, far below the -70 gate.
    return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : -200.0;
}

} // namespace

Levels measureLevels(const std::vector<std::vector<float>>& channels, int sampleRate)
{
    Levels levels;
    // An empty sound keeps the -200 defaults; going on would divide by zero frames.
    if (channels.empty() || channels[0].empty())
        return levels;
    const std::size_t frames = channels[0].size();
    std::vector<double> weighted(frames, 0.0); // K-weighted power summed over the channels
    double peak = 0.0;
    double square = 0.0;
    for (const std::vector<float>& channel : channels) {
        // Filters remember past samples, so each channel starts with fresh ones.
        Biquad first = shelf(sampleRate);
        Biquad second = highPass(sampleRate);
        for (std::size_t i = 0; i < frames; ++i) {
            const double value = channel[i];
            peak = std::max(peak, std::fabs(value));
            square += value * value;
            const double k = second.step(first.step(value));
            weighted[i] += k * k;
        }
    }
    levels.peakDb = peak > 0.0 ? 20.0 * std::log10(peak) : -200.0;
    // RMS averages over the channels while `weighted` sums them: the same signal in two channels
    // instead of one gains 3 dB of loudness but no RMS.
    const double meanSquare = square / static_cast<double>(frames * channels.size());
    levels.rmsDb = meanSquare > 0.0 ? 10.0 * std::log10(meanSquare) : -200.0;

    // 400 ms blocks overlapping by 75 %, gated at -70 LUFS and then 10 LU below their mean.
    const auto block = static_cast<std::size_t>(0.4 * sampleRate);
    const std::size_t hop = block / 4;
    std::vector<double> blocks;
    if (frames < block) {
        double sum = 0.0;
        for (double value : weighted)
            sum += value;
        blocks.push_back(sum / static_cast<double>(frames));
    } else {
        // At 48000 Hz a block is 19200 frames and a hop 4800, so one second gives seven blocks.
        // Trailing frames that fill no block are left out.
        for (std::size_t start = 0; start + block <= frames; start += hop) {
            double sum = 0.0;
            for (std::size_t i = start; i < start + block; ++i)
                sum += weighted[i];
            blocks.push_back(sum / static_cast<double>(block));
        }
    }
    auto gatedMean = [&](double threshold) {
        double sum = 0.0;
        std::size_t count = 0;
        for (double power : blocks)
            if (toLufs(power) > threshold) {
                sum += power;
                ++count;
            }
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    const double ungated = gatedMean(-70.0);
    // A first mean of -20 LUFS puts the second gate at -30, so a long quiet tail doesn't drag the
    // result down.
    levels.loudness = toLufs(gatedMean(toLufs(ungated) - 10.0));
    return levels;
}

} // namespace verda::synth
