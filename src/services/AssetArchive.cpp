#include "services/AssetArchive.h"

#include "platform/DebugOutput.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

namespace verda {

namespace {
std::unique_ptr<AssetArchive> processArchive;
}

AssetArchive& AssetArchive::open(const std::string& path)
{
    processArchive.reset();
    std::string why;
    if (zip_t* handle = openArchive(path, why))
        processArchive.reset(new AssetArchive(handle));
    if (!processArchive) {
        debugOutput(("The asset archive " + path + " cannot be opened (" + why + "); the game cannot start").c_str());
        std::exit(1);
    }
    return *processArchive;
}

AssetArchive* AssetArchive::instance()
{
    return processArchive.get();
}

void AssetArchive::close()
{
    processArchive.reset();
}

std::unique_ptr<AssetArchive> AssetArchive::load(const std::string& path)
{
    std::string why;
    zip_t* handle = openArchive(path, why);
    if (!handle)
        return nullptr;
    return std::unique_ptr<AssetArchive>(new AssetArchive(handle));
}

zip* AssetArchive::openArchive(const std::string& path, std::string& why)
{
    // Only a regular file can be an archive; opening anything else could wait (a FIFO).
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        why = std::strerror(errno);
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        why = "not a regular file";
        return nullptr;
    }
    int code = 0;
    zip_t* handle = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!handle) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        why = zip_error_strerror(&error);
        zip_error_fini(&error);
    }
    return handle;
}

AssetArchive::AssetArchive(zip* handle) : archive(handle) {}

AssetArchive::~AssetArchive()
{
    zip_discard(archive);
}

namespace {
// Deflate cannot expand data more than 1032 to 1; a stored entry does not expand at all.
constexpr zip_uint64_t MaxDeflateRatio = 1032;
// Far above the largest asset (a music track of a few megabytes): a larger declared size is
// a damaged or hostile directory entry, refused before anything is allocated for it.
constexpr zip_uint64_t MaxEntrySize = 256u << 20;

// Whether the sizes the archive's directory declares for an entry could be true.
bool plausibleSize(const zip_stat_t& stat)
{
    if (stat.size > MaxEntrySize)
        return false;
    if (!(stat.valid & ZIP_STAT_COMP_SIZE))
        return true;
    return stat.size <= std::max<zip_uint64_t>(stat.comp_size, 1) * MaxDeflateRatio;
}
} // namespace

AssetData AssetArchive::readFile(const std::string& name)
{
    std::lock_guard<std::mutex> guard(lock);
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
    if (index < 0)
        return {};
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
        || !plausibleSize(stat))
        return {};
    zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (!entry)
        return {};

    AssetData data;
    data.size = static_cast<std::size_t>(stat.size);
    data.bytes.reset(new (std::nothrow) char[data.size + 1]);
    std::size_t done = 0;
    while (data.bytes && done < data.size) {
        const std::size_t chunk = std::min(data.size - done, ReadChunk);
        const zip_int64_t got = zip_fread(entry, data.bytes.get() + done, chunk);
        if (got <= 0)
            data.bytes.reset();
        else
            done += static_cast<std::size_t>(got);
    }
    // libzip checks the entry's checksum only when a read reaches the end of the entry: one
    // more read must return 0, not an error (a damaged entry) nor bytes (a wrong size).
    char beyond;
    if (data.bytes && zip_fread(entry, &beyond, 1) != 0)
        data.bytes.reset();
    zip_fclose(entry);
    if (!data.bytes)
        return {};
    data.bytes[data.size] = '\0';
    return data;
}

std::unique_ptr<EntryStream> AssetArchive::openStream(const std::string& name)
{
    return std::make_unique<EntryStream>(this, name);
}

EntryStream::EntryStream(AssetArchive* owner, std::string name) : archive(owner), entryName(std::move(name))
{
    restart();
}

EntryStream::~EntryStream()
{
    close();
}

std::size_t EntryStream::read(void* buffer, std::size_t elementSize, std::size_t count)
{
    if (!entry)
        return 0;
    std::lock_guard<std::mutex> guard(archive->lock);
    const zip_int64_t got = zip_fread(entry, buffer, elementSize * count);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

int EntryStream::close()
{
    if (entry) {
        std::lock_guard<std::mutex> guard(archive->lock);
        zip_fclose(entry);
        entry = nullptr;
    }
    return 0;
}

void EntryStream::restart()
{
    close();
    std::lock_guard<std::mutex> guard(archive->lock);
    entry = zip_fopen(archive->archive, entryName.c_str(), 0);
}

} // namespace verda
