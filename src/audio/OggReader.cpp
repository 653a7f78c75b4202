#include "audio/OggReader.h"

#include "services/AssetArchive.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace verda {

namespace {

// vorbisfile's read callbacks over an entry stream. The stream cannot seek, so the decoder
// reads it strictly front to back; closing the decoder closes and frees the stream.
std::size_t readEntry(void* buffer, std::size_t size, std::size_t count, void* stream)
{
    return static_cast<EntryStream*>(stream)->read(buffer, size, count) / (size ? size : 1);
}

int seekEntry(void* /*stream*/, ogg_int64_t /*offset*/, int /*whence*/)
{
    return EntryStream::seek();
}

int closeEntry(void* stream)
{
    delete static_cast<EntryStream*>(stream);
    return 0;
}

long tellEntry(void* /*stream*/)
{
    return EntryStream::tell();
}

} // namespace

OggReader::OggReader() : decoder(std::make_unique<OggVorbis_File>()) {}

OggReader::~OggReader()
{
    close();
}

bool OggReader::open(const std::string& name)
{
    close();
    AssetArchive* archive = AssetArchive::instance();
    if (!archive)
        return false;
    std::unique_ptr<EntryStream> stream = archive->openStream(name);
    if (!stream->isOpen())
        return false;
    const ov_callbacks callbacks = {readEntry, seekEntry, closeEntry, tellEntry};
    // On failure vorbisfile leaves the stream to us; the unique_ptr closes it.
    if (ov_open_callbacks(stream.get(), decoder.get(), nullptr, 0, callbacks) != 0)
        return false;
    stream.release();
    decoderOpen = true;
    const vorbis_info* info = ov_info(decoder.get(), -1);
    if (!info || info->channels < 1) {
        close();
        return false;
    }
    channelCount = info->channels;
    rate = static_cast<int>(info->rate);
    return true;
}

int OggReader::read(char* buffer, int bytes)
{
    int filled = 0;
    while (filled < bytes) {
        const int got = decode(buffer + filled, bytes - filled);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        filled += got;
    }
    return filled;
}

int OggReader::decode(char* buffer, int bytes)
{
    if (!decoderOpen)
        return 0;
    int section = 0;
    // Little-endian (0), 16-bit words (2), signed (1).
    return static_cast<int>(ov_read(decoder.get(), buffer, bytes, 0, 2, 1, &section));
}

void OggReader::close()
{
    if (decoderOpen) {
        ov_clear(decoder.get());
        decoderOpen = false;
    }
    channelCount = 0;
    rate = 0;
}

} // namespace verda
