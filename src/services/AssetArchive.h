#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

struct zip;
struct zip_file;

namespace verda {

class AssetArchive;

// A whole archive entry in memory: its bytes followed by one zero byte, so text entries
// (levels, shaders) can be used as zero-terminated strings. Empty when the read failed.
struct AssetData {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0; // without the zero byte

    explicit operator bool() const { return bytes != nullptr; }
    const char* text() const { return bytes.get(); }
};

// A sequential reader of one archive entry, for the Ogg Vorbis decoder. It cannot seek.
// Reads are safe beside reads of other entries from another thread.
class EntryStream {
public:
    EntryStream(AssetArchive* archive, std::string name);
    ~EntryStream();
    EntryStream(const EntryStream&) = delete;
    EntryStream& operator=(const EntryStream&) = delete;

    // False when the entry does not exist (every read then returns 0).
    bool isOpen() const { return entry != nullptr; }
    const std::string& name() const { return entryName; }

    // Reads up to elementSize * count bytes; returns the bytes read, 0 at the end or on error.
    std::size_t read(void* buffer, std::size_t elementSize, std::size_t count);
    static int seek() { return -1; }
    static long tell() { return -1; }
    // Closes the entry; returns 0.
    int close();
    // Opens the entry again so that reading starts over from its first byte.
    void restart();

private:
    AssetArchive* archive;
    std::string entryName;
    zip_file* entry = nullptr;
};

// The game's assets.zip: every level, shader, font and sound is read from it.
class AssetArchive {
public:
    // Opens the process-wide archive, closing any open one. When the file is missing or is
    // not a zip archive the process ends at once with exit code 1, after one line on standard
    // error naming the archive and what is wrong with it.
    static AssetArchive& open(const std::string& path);
    // The process-wide archive, or null before open().
    static AssetArchive* instance();
    // Closes the process-wide archive.
    static void close();

    // Opens an archive without making it the process's; null when it cannot be opened.
    static std::unique_ptr<AssetArchive> load(const std::string& path);
    ~AssetArchive();
    AssetArchive(const AssetArchive&) = delete;
    AssetArchive& operator=(const AssetArchive&) = delete;

    // The whole entry, read in chunks of at most ReadChunk bytes into one buffer of its final
    // size. Empty on a missing entry, a declared size no archive entry could have, a short
    // read, a damaged entry (its checksum does not match) or no memory.
    AssetData readFile(const std::string& name);
    // A stream over the entry; check isOpen().
    std::unique_ptr<EntryStream> openStream(const std::string& name);

    static constexpr std::size_t ReadChunk = 32768;

private:
    friend class EntryStream;
    explicit AssetArchive(zip* handle);
    // libzip's handle on the archive file, or null with why it cannot be opened.
    static zip* openArchive(const std::string& path, std::string& why);

    zip* archive;
    // libzip's archive handle is not safe for reads from two threads at once.
    std::mutex lock;
};

} // namespace verda
