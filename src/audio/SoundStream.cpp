/*
 * Plays one entry through OpenAL from a pair of buffers. open creates the source on first use,
 * decodes both buffers and starts playback; after that refill must be called repeatedly to replace
 * finished buffers with newly decoded ones. Decoding and upload both happen in fill, and a source
 * id of 0 marks a stream that has no source yet.
 */
#include "audio/SoundStream.h"

#include "platform/DebugOutput.h"

#include <AL/al.h>

namespace verda {

SoundStream::~SoundStream()
{
    release();
}

bool SoundStream::open(const std::string& entryName)
{
    if (source != 0) {
        stop();
    } else {
        alGenBuffers(2, buffers);
        alGenSources(1, &source);
        if (source == 0)
            return false;
        // Rolloff 0 and a position relative to the listener keep the loudness the same wherever
        // the listener is. The gain starts at 0, so nothing is heard until setGain raises it.
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
        alSource3f(source, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_GAIN, 0.0f);
    }
    if (!reader.open(entryName)) {
        debugOutput(("Sound: " + entryName + " is missing or not Ogg Vorbis; the music is silent").c_str());
        return false;
    }
    if (!fill(buffers[0]))
        return false;
    const bool second = fill(buffers[1]);
    alSourceQueueBuffers(source, second ? 2 : 1, buffers);
    alSourcePlay(source);
    return true;
}

void SoundStream::stop()
{
    if (source != 0) {
        // Stopping first marks the queued buffers as processed; OpenAL refuses to unqueue a buffer
        // that is still pending.
        alSourceStop(source);
        ALint queued = 0;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        for (ALint i = 0; i < queued; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
        }
    }
    reader.close();
}

bool SoundStream::refill()
{
    if (source == 0)
        return true;
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (!fill(buffer)) {
            alGetError();
            return false;
        }
        alSourceQueueBuffers(source, 1, &buffer);
    }
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING)
        alSourcePlay(source);
    // Errors on the way (a buffer that was not processed after all) change nothing here.
    alGetError();
    return true;
}

void SoundStream::setGain(float gain)
{
    if (source != 0)
        alSourcef(source, AL_GAIN, gain);
}

bool SoundStream::fill(unsigned buffer)
{
    if (!reader.isOpen())
        return false;
    scratch.resize(ChunkSize);
    const int filled = reader.read(scratch.data(), ChunkSize);
    if (filled < 0)
        return false;
    const ALenum format = reader.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer, format, scratch.data(), filled, reader.sampleRate());
    // A short read counts as the end. A full chunk of 16-bit stereo is 4096 frames, about 93 ms at
    // 44100 Hz, which is how long the other buffer lasts while refill is due.
    return filled == ChunkSize;
}

void SoundStream::release()
{
    if (source != 0) {
        stop();
        // The source goes before the buffers, since OpenAL does not delete a buffer that is
        // attached to a source. Zeroed ids let the destructor call this again after an explicit
        // release.
        alDeleteSources(1, &source);
        alDeleteBuffers(2, buffers);
        source = 0;
        buffers[0] = buffers[1] = 0;
    }
    reader.close();
}

} // namespace verda
