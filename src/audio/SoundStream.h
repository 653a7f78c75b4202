#pragma once

#include "audio/OggReader.h"
#include "audio/StopRamp.h"
#include "device/SoundResource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace verda {

// One Ogg Vorbis entry streamed through one OpenAL source with two queued buffers: while one
// plays, the other waits, and each one the source has finished is decoded anew, down to the
// entry's last samples. A sounding source is never cut: it is ramped down first.
class SoundStream : public SoundResource {
public:
    explicit SoundStream(StopRamp ramp) : ramp(ramp) {}
    ~SoundStream() override;

    // Stops what plays (once it has ramped down), opens the entry, decodes the two buffers,
    // queues them and plays. False when the entry cannot be opened or holds no samples.
    bool open(const std::string& entryName);
    // Ramps the source down and closes the entry; what is queued runs out unheard, and the
    // source is stopped and its buffers unqueued before the next entry opens.
    void stop();
    // Decodes and queues again every buffer the source has finished, and plays on if the
    // source had run dry. False once the entry has been heard to its last sample.
    bool refill();
    void setGain(float gain);
    void release() override;

    // Bytes decoded into a buffer per fill: a quarter of a second of stereo at 48 kHz, so that
    // the two buffers outlast a music thread held up for a while by a busy machine.
    static constexpr int ChunkSize = 49152;

private:
    // Decodes the next buffer's worth into the buffer; false when nothing was left to decode.
    bool fill(unsigned buffer);
    // Stops the source once it is no longer heard and unqueues its buffers.
    void halt();

    StopRamp ramp;
    OggReader reader;
    unsigned buffers[2] = {0, 0};
    unsigned source = 0;
    // An entry is open and not yet heard to its end; `decoding` while samples are left in it.
    bool sounding = false;
    bool decoding = false;
    // Whether the gain is 0, and since when: a source may be stopped once its ramp is over.
    bool silenced = true;
    uint32_t silencedAt = 0;
    // The decoded samples of one fill; guarded, like the whole stream, by its user's lock.
    std::vector<char> scratch;
};

} // namespace verda
