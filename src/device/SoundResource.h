#pragma once

namespace verda {

// Base of every object that owns OpenAL names (effect buffers, voices, the music stream).
//
// Resources cannot be copied: exactly one object owns an OpenAL name. release() deletes the
// OpenAL objects, zeroes the names and is safe to call any number of times; the destructors
// call it. The sound bank's device and context must outlive every resource.
//
// Without an audio device no name is ever created: the names stay 0 and every call on the
// resource returns at once, so the game runs silently.
class SoundResource {
public:
    SoundResource() = default;
    virtual ~SoundResource() = default;
    SoundResource(const SoundResource&) = delete;
    SoundResource& operator=(const SoundResource&) = delete;

    // Deletes the OpenAL object(s) and returns to the never-created state.
    virtual void release() {}
};

} // namespace verda
