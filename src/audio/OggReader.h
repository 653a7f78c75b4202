#pragma once

#include <memory>
#include <string>

struct OggVorbis_File;

namespace verda {

class EntryStream;

// Decodes an Ogg Vorbis entry of the asset archive as it is read, into 16-bit signed
// little-endian samples with the channels interleaved. Used by the effects, which decode a
// whole entry at once, and by the music, which decodes one buffer at a time on its thread.
class OggReader {
public:
    OggReader();
    ~OggReader();
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;

    // Opens the entry of the process's archive and reads its stream information; false when
    // the entry is missing or is not Ogg Vorbis.
    bool open(const std::string& entryName);
    // Fills the buffer with up to `bytes` bytes of samples; fewer only at the end of the
    // stream. -1 when the stream is damaged.
    int read(char* buffer, int bytes);
    // One call of the decoder: at most `bytes` bytes, 0 at the end of the stream, negative
    // when the stream is damaged.
    int decode(char* buffer, int bytes);
    // Closes the decoder and its entry; safe to call twice.
    void close();

    bool isOpen() const { return channelCount > 0; }
    int channels() const { return channelCount; }
    int sampleRate() const { return rate; }

private:
    std::unique_ptr<OggVorbis_File> decoder;
    bool decoderOpen = false;
    int channelCount = 0;
    int rate = 0;
};

} // namespace verda
