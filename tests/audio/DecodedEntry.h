#pragma once

// An Ogg Vorbis entry of the process's archive decoded whole through the game's own reader,
// as planar channels of floats.
#include "audio/OggReader.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace verda::test {

struct Decoded {
    int rate = 0;
    std::vector<std::vector<float>> channels; // empty when the entry does not decode
    double seconds() const { return channels.empty() ? 0.0 : static_cast<double>(channels[0].size()) / rate; }
};

inline Decoded decodeEntry(const std::string& entry)
{
    Decoded decoded;
    OggReader reader;
    if (!reader.open(entry))
        return decoded;
    decoded.rate = reader.sampleRate();
    decoded.channels.resize(static_cast<std::size_t>(reader.channels()));
    std::vector<char> block(65536);
    for (;;) {
        const int got = reader.read(block.data(), static_cast<int>(block.size()));
        if (got < 0) {
            decoded.channels.clear();
            return decoded;
        }
        const std::size_t count = static_cast<std::size_t>(got) / 2;
        for (std::size_t i = 0; i < count; ++i) {
            int16_t sample = 0;
            std::memcpy(&sample, block.data() + 2 * i, 2);
            decoded.channels[i % decoded.channels.size()].push_back(sample / 32768.0f);
        }
        if (got < static_cast<int>(block.size()))
            return decoded;
    }
}

} // namespace verda::test
