/*
 * Keeps two buffers going round between the Ogg decoder and one OpenAL source. open() fills and
 * queues both, and each refill() takes back the played ones, decodes into them and queues them
 * again until the entry has no samples left; the queue then drains, and refill() reports the end
 * once. The class does no locking and has no thread, so its user must call refill() often enough
 * and keep calls from overlapping.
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
        halt();
    } else {
        alGenBuffers(2, buffers);
        alGenSources(1, &source);
        if (source == 0)
            return false;
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
        alSource3f(source, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
        // No rolloff and a position relative to the listener keep the music equally loud wherever
        // the listener is.
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_GAIN, 0.0f);
        // A new source is silent until the user calls setGain() with a value above 0.
        silenced = true;
    }
    sounding = false;
    if (!reader.open(entryName)) {
        debugOutput(("Sound: " + entryName + " is missing or not Ogg Vorbis; the music is silent").c_str());
        return false;
    }
    decoding = true;
    if (!fill(buffers[0])) {
        reader.close();
        return false;
    }
    // Fails for an entry that fits in one chunk: 40000 bytes fill only the first buffer, and the
    // second is never queued.
    const bool second = fill(buffers[1]);
    alSourceQueueBuffers(source, second ? 2 : 1, buffers);
    alSourcePlay(source);
    sounding = true;
    return true;
}

void SoundStream::stop()
{
    setGain(0.0f);
    reader.close();
    sounding = decoding = false;
}

void SoundStream::halt()
{
    if (source == 0)
        return;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) {
        setGain(0.0f);
        // The wait counts from when the gain went to 0: silenced 30 ms ago with a 50 ms ramp, it
        // sleeps 20 ms.
        ramp.waitOut(silencedAt);
    }
    // Stopping marks every queued buffer as processed; OpenAL would refuse to unqueue the others.
    alSourceStop(source);
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    for (ALint i = 0; i < queued; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
    }
}

bool SoundStream::refill()
{
    // With nothing sounding this is true, so false is returned only at the moment an entry runs
    // out.
    if (source == 0 || !sounding)
        return true;
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        // With no samples left the buffer stays off the queue, which so shrinks to 0.
        if (decoding && fill(buffer))
            alSourceQueueBuffers(source, 1, &buffer);
    }
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    // Errors on the way (a buffer that was not processed after all) change nothing here.
    alGetError();
    if (queued == 0) {
        // Every buffer has been played: the entry was heard to its last sample.
        reader.close();
        sounding = false;
        return false;
    }
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A source that played both buffers before this call has stopped, and does not resume by
    // itself when more are queued.
    if (state != AL_PLAYING)
        alSourcePlay(source);
    return true;
}

void SoundStream::setGain(float gain)
{
    if (source == 0)
        return;
    if (gain > 0.0f) {
        alSourcef(source, AL_GAIN, gain);
        silenced = false;
    } else if (!silenced) {
        // Only the change to 0 is timed; repeated calls with 0 must not start the ramp's wait
        // over.
        silencedAt = ramp.silence(source);
        silenced = true;
    }
}

bool SoundStream::fill(unsigned buffer)
{
    if (!reader.isOpen())
        return false;
    scratch.resize(ChunkSize);
    const int filled = reader.read(scratch.data(), ChunkSize);
    // Whole frames only: a damaged stream may stop inside one.
    const int frameBytes = reader.channels() * 2;
    // Damage (-1) counts as no samples and ends the decoding below. In stereo a frame is 4 bytes,
    // so 1003 bytes become 1000.
    const int whole = filled < 0 ? 0 : filled - filled % frameBytes;
    if (filled < ChunkSize)
        decoding = false;
    if (whole == 0)
        return false;
    const ALenum format = reader.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer, format, scratch.data(), whole, reader.sampleRate());
    return true;
}

void SoundStream::release()
{
    if (source != 0) {
        halt();
        // The source goes before its buffers, since OpenAL does not delete a buffer still attached
        // to one. The zeroed names make a second release() harmless.
        alDeleteSources(1, &source);
        alDeleteBuffers(2, buffers);
        source = 0;
        buffers[0] = buffers[1] = 0;
    }
    reader.close();
    sounding = decoding = false;
}

} // namespace verda
