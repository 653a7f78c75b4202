#include "audio/SoundBuffer.h"

#include "audio/OggReader.h"
#include "platform/DebugOutput.h"

#include <AL/al.h>

#include <vector>

namespace verda {

namespace {

// The effects' decoding scratch, kept (and grown) for the process: effects are loaded on the
// main thread only, one after another.
std::vector<char>& decodingScratch()
{
    static std::vector<char> scratch(65536);
    return scratch;
}

// Fills up to `bytes` bytes; stops early at the end of the stream or at damage.
int fillChunk(OggReader& reader, char* chunk, int bytes, bool& damaged)
{
    int filled = 0;
    while (filled < bytes) {
        const int got = reader.decode(chunk + filled, bytes - filled);
        if (got < 0)
            damaged = true;
        if (got <= 0)
            break;
        filled += got;
    }
    return filled;
}

} // namespace

SoundBuffer::~SoundBuffer()
{
    release();
}

bool SoundBuffer::load(const std::string& entryName)
{
    if (buffer == 0)
        alGenBuffers(1, &buffer);
    if (buffer == 0)
        return false;
    OggReader reader;
    if (!reader.open(entryName)) {
        debugOutput(("Sound: " + entryName + " is missing or not Ogg Vorbis; it plays silence").c_str());
        return false;
    }
    std::vector<char>& scratch = decodingScratch();
    std::size_t total = 0;
    bool damaged = false;
    for (;;) {
        if (scratch.size() < total + ChunkSize)
            scratch.resize(total + ChunkSize);
        const int filled = fillChunk(reader, scratch.data() + total, ChunkSize, damaged);
        total += static_cast<std::size_t>(filled);
        if (filled < ChunkSize)
            break;
    }
    if (damaged)
        debugOutput(("Sound: " + entryName + " is damaged; only its beginning plays").c_str());
    const ALenum format = reader.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    // Whole sample frames only: a damaged stream may stop inside one.
    const std::size_t frameBytes = static_cast<std::size_t>(reader.channels()) * 2;
    total -= total % frameBytes;
    alBufferData(buffer, format, scratch.data(), static_cast<ALsizei>(total), reader.sampleRate());
    reader.close();
    return true;
}

void SoundBuffer::release()
{
    if (buffer != 0) {
        alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
}

} // namespace verda
