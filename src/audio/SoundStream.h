#pragma once

#include "audio/OggReader.h"
#include "device/SoundResource.h"

#include <string>
#include <vector>

namespace verda {

// One Ogg Vorbis entry streamed through one OpenAL source with two queued buffers: while one
// plays, the other waits, and each one the source has finished is decoded anew.
class SoundStream : public SoundResource {
public:
    SoundStream() = default;
    ~SoundStream() override;

    // Stops what plays, opens the entry, decodes the two buffers, queues them and plays.
    // False when the entry cannot be opened or has not one whole buffer of samples.
    bool open(const std::string& entryName);
    // Stops the source, unqueues its buffers and closes the entry.
    void stop();
    // Decodes and queues again every buffer the source has finished, and plays on if the
    // source had run dry. False when the stream has no whole buffer left (its end).
    bool refill();
    void setGain(float gain);
    void release() override;

    // Bytes decoded into a buffer per fill.
    static constexpr int ChunkSize = 16384;

private:
    bool fill(unsigned buffer);

    OggReader reader;
    unsigned buffers[2] = {0, 0};
    unsigned source = 0;
    // The decoded samples of one fill; guarded, like the whole stream, by its user's lock.
    std::vector<char> scratch;
};

} // namespace verda
