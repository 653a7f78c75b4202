// Any bytes as assets.zip: the archive opens or not, and every entry in it reads whole,
// streams, or gives nothing, without reading or writing outside its buffers.
#include "services/AssetArchive.h"
#include "TemporaryFolder.h"

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The archive is read from a file, as the game reads it: one per fuzzing process, in a folder
// removed when the process ends.
const std::string& scratchFile()
{
    static const verda::test::TemporaryFolder folder("fuzz-archive");
    static const std::string path = folder.path() + "/assets.zip";
    return path;
}

// The entry names as libzip lists them, read through a handle of its own.
std::vector<std::string> entryNames(const std::string& path)
{
    std::vector<std::string> names;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
    if (!archive)
        return names;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count && i < 64; ++i)
        if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0))
            names.emplace_back(name);
    zip_discard(archive);
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = scratchFile();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    auto archive = verda::AssetArchive::load(path);
    if (!archive)
        return 0;
    for (const std::string& name : entryNames(path)) {
        verda::AssetData whole = archive->readFile(name);
        if (whole && whole.bytes[whole.size] != '\0')
            __builtin_trap();
        auto stream = archive->openStream(name);
        char buffer[4096];
        for (int reads = 0; reads < 64 && stream->read(buffer, 1, sizeof buffer) > 0; ++reads) {
        }
    }
    return 0;
}
