#pragma once

#include <string>
#include <vector>

namespace verda::synth {

// Encodes planar float channels (-1 .. 1) as Ogg Vorbis at the given quality (-0.1 .. 1).
// The stream's serial number is fixed, so the same samples always give the same bytes.
std::string encodeOggVorbis(const std::vector<std::vector<float>>& channels, int sampleRate, float quality);

} // namespace verda::synth
