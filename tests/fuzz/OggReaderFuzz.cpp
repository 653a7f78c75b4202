// Any bytes as an Ogg Vorbis entry of the archive: the game's reader opens and decodes it to
// the end, or refuses it cleanly; the effects' chunked decode into an OpenAL buffer does the
// same over OpenAL's silent output, so no audio device is needed.
#include "TemporaryFolder.h"

#include "audio/OggReader.h"
#include "audio/SoundBuffer.h"
#include "services/AssetArchive.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const EntryName = "sounds/fuzz.ogg";

// The archive holding the input, written anew for each input: one per fuzzing process, in a
// folder removed when the process ends.
const std::string& scratchFile()
{
    static const verda::test::TemporaryFolder folder("fuzz-ogg");
    static const std::string path = folder.path() + "/assets.zip";
    return path;
}

// Writes the bytes as the one stored entry of a fresh archive; false when libzip cannot.
bool writeArchive(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    if (!archive)
        return false;
    zip_source_t* source = zip_source_buffer(archive, data, size, 0);
    const zip_int64_t index = source ? zip_file_add(archive, EntryName, source, ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
        zip_source_free(source);
        zip_discard(archive);
        return false;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    return zip_close(archive) == 0;
}

// An OpenAL context on the silent "null" output, made current for the whole run.
bool openSilentAudio()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    return context && alcMakeContextCurrent(context);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    setenv("ALSOFT_DRIVERS", "null", 1);
    if (!openSilentAudio())
        std::fprintf(stderr, "No OpenAL output: the effects' decode is not fuzzed\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = scratchFile();
    if (!writeArchive(path, data, size))
        return 0;
    verda::AssetArchive::open(path);

    // The music's way: one buffer of samples at a time, to the end of the stream.
    verda::OggReader reader;
    if (reader.open(EntryName)) {
        if (reader.channels() < 1 || reader.sampleRate() < 0)
            __builtin_trap();
        char buffer[4096];
        while (reader.read(buffer, sizeof buffer) > 0) {
        }
        reader.close();
    }

    // The effects' way: the whole entry in chunks into one buffer.
    verda::SoundBuffer sound;
    sound.load(EntryName);
    sound.release();

    verda::AssetArchive::close();
    return 0;
}
