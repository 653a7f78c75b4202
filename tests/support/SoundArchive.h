#pragma once

// Small archives of Ogg Vorbis entries made of plain tones, for the sound tests: each one is
// written to a temporary folder and opened as the process's archive while it lives.
#include "services/AssetArchive.h"

#include "OggEncoder.h"
#include "TemporaryFolder.h"

#include <zip.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace verda::test {

using Channels = std::vector<std::vector<float>>;

// A sine of constant level, then silence until `seconds`.
inline std::vector<float> tone(double hz, double toneSeconds, double seconds, float level, int rate)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate), 0.0f);
    const auto sounding = static_cast<std::size_t>(toneSeconds * rate);
    for (std::size_t i = 0; i < samples.size() && i < sounding; ++i)
        samples[i] = level * static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / rate));
    return samples;
}

inline std::string oggOf(const Channels& channels, int rate)
{
    return synth::encodeOggVorbis(channels, rate, 0.5f);
}

class SoundArchive {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    explicit SoundArchive(const Entries& entries)
    {
        const std::string path = folder.path() + "/assets.zip";
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (const auto& [name, bytes] : entries) {
            zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
            zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        }
        zip_close(archive);
        AssetArchive::open(path);
    }
    ~SoundArchive() { AssetArchive::close(); }
    SoundArchive(const SoundArchive&) = delete;
    SoundArchive& operator=(const SoundArchive&) = delete;

private:
    TemporaryFolder folder{"sounds"};
};

} // namespace verda::test
