// verda-synth: makes one of the game's sounds and writes it as Ogg Vorbis.
//
//   verda-synth NAME OUT.ogg [--wav OUT.wav]
//
// NAME is a sound of the catalogue (newRootlet, ..., theme1, theme2). The same build always
// writes the same bytes. With --wav it also writes the samples before encoding, for listening.
#include "Loudness.h"
#include "OggEncoder.h"
#include "Sounds.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

void writeWav(const std::string& path, const std::vector<std::vector<float>>& channels)
{
    std::ofstream out(path, std::ios::binary);
    const auto frames = static_cast<uint32_t>(channels[0].size());
    const auto count = static_cast<uint16_t>(channels.size());
    const uint32_t dataBytes = frames * count * 2;
    auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    put32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(count);
    put32(verda::synth::SampleRate);
    put32(verda::synth::SampleRate * count * 2u);
    put16(static_cast<uint16_t>(count * 2));
    put16(16);
    out.write("data", 4);
    put32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i)
        for (const auto& channel : channels) {
            const float clamped = std::fmax(-1.0f, std::fmin(1.0f, channel[i]));
            put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
        }
}

} // namespace

int main(int argc, char** argv)
{
    using namespace verda::synth;
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--wav")) {
        std::fprintf(stderr, "usage: verda-synth NAME OUT.ogg [--wav OUT.wav]\n");
        return 2;
    }
    const SoundRecipe* recipe = findSound(argv[1]);
    if (!recipe) {
        std::fprintf(stderr, "verda-synth: no sound named %s\n", argv[1]);
        return 2;
    }
    const std::vector<std::vector<float>> channels = renderSound(*recipe);
    if (argc == 5)
        writeWav(argv[4], channels);
    const std::string ogg = encodeOggVorbis(channels, SampleRate, recipe->quality);
    const std::string out = argv[2];
    const std::string temporary = out + ".part";
    {
        std::ofstream file(temporary, std::ios::binary);
        file.write(ogg.data(), static_cast<std::streamsize>(ogg.size()));
        if (ogg.empty() || !file) {
            std::fprintf(stderr, "verda-synth: cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), out.c_str()) != 0) {
        std::perror("verda-synth: rename");
        return 1;
    }
    return 0;
}
