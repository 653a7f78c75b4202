#pragma once

#include "device/SoundResource.h"

#include <string>

namespace verda {

// One effect's samples, decoded whole from an Ogg Vorbis entry into an OpenAL buffer.
class SoundBuffer : public SoundResource {
public:
    SoundBuffer() = default;
    ~SoundBuffer() override;

    // Decodes the whole entry into the buffer, mono or stereo at the file's own rate. False
    // when there is no buffer or the entry is missing or not Ogg Vorbis: the buffer stays
    // empty and plays silence. A stream damaged part-way keeps what was decoded before it.
    bool load(const std::string& entryName);
    void release() override;

    // The OpenAL buffer name, 0 when none.
    unsigned name() const { return buffer; }

    // Bytes decoded per chunk; longer effects take several chunks into one buffer.
    static constexpr int ChunkSize = 32768;

private:
    unsigned buffer = 0;
};

} // namespace verda
