#pragma once

#include <vector>

// Loudness as listeners hear it (ITU-R BS.1770: K-weighted, gated), used to set the sounds'
// levels at build time and to check the decoded sounds in the tests.
namespace verda::synth {

struct Levels {
    double loudness = -200.0; // LUFS, integrated; a sound shorter than 400 ms is one block
    double peakDb = -200.0;   // dBFS of the largest sample
    double rmsDb = -200.0;    // dBFS over both channels
};

// Levels of planar channels at the given sample rate.
Levels measureLevels(const std::vector<std::vector<float>>& channels, int sampleRate);

} // namespace verda::synth
