#include "FileContents.h"
#include "services/AssetArchive.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace verda {
namespace {

// Bytes that do not compress to nothing, so a damaged deflate stream is really damaged.
std::string patterned(std::size_t size)
{
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>('a' + (state >> 16) % 26);
    }
    return bytes;
}

// Bytes of every value in no pattern: deflate keeps them in stored blocks, so a byte changed
// inside the compressed data still decompresses, only to the wrong content.
std::string noise(std::size_t size)
{
    std::string bytes(size, '\0');
    uint32_t state = 777;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Appends a little-endian integer of the given width.
void put(std::string& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// A hand-made archive of one stored entry whose directory declares, through its 64-bit size
// field, an uncompressed size it does not have (libzip writes no such thing).
std::string zipDeclaringSize(const std::string& name, const std::string& bytes, uint64_t declaredSize)
{
    std::string extra;
    put(extra, 1, 2);  // the 64-bit sizes field
    put(extra, 16, 2);
    put(extra, declaredSize, 8);
    put(extra, bytes.size(), 8);
    const auto header = [&](bool central) {
        std::string out;
        put(out, central ? 0x02014b50 : 0x04034b50, 4);
        if (central)
            put(out, 45, 2); // made by
        put(out, 45, 2);     // needed to extract
        put(out, 0, 2);      // flags
        put(out, 0, 2);      // stored
        put(out, 0, 2);      // time
        put(out, 0x21, 2);   // date
        put(out, 0, 4);      // checksum (of nothing, as declared sizes go)
        put(out, 0xFFFFFFFF, 4);
        put(out, 0xFFFFFFFF, 4);
        put(out, name.size(), 2);
        put(out, extra.size(), 2);
        if (central) {
            put(out, 0, 2); // comment
            put(out, 0, 2); // disk
            put(out, 0, 2); // internal attributes
            put(out, 0, 4); // external attributes
            put(out, 0, 4); // local header offset
        }
        return out + name + extra;
    };
    std::string zip = header(false) + bytes;
    const std::size_t directoryOffset = zip.size();
    const std::string directory = header(true);
    zip += directory;
    put(zip, 0x06054b50, 4);
    put(zip, 0, 2);
    put(zip, 0, 2);
    put(zip, 1, 2);
    put(zip, 1, 2);
    put(zip, directory.size(), 4);
    put(zip, directoryOffset, 4);
    put(zip, 0, 2);
    return zip;
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// A zip file in a temporary folder, written with libzip, removed at the end of the test.
class TestZip {
public:
    explicit TestZip(const Entries& entries, zip_int32_t method = ZIP_CM_DEFLATE)
    {
        path = folder.path() + "/assets.zip";
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        for (const auto& [name, bytes] : entries) {
            contents.push_back(bytes);
            zip_source_t* source = zip_source_buffer(archive, contents.back().data(), contents.back().size(), 0);
            const zip_int64_t index = zip_file_add(archive, name.c_str(), source, 0);
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, method == ZIP_CM_STORE ? 0 : 9);
        }
        zip_close(archive);
    }
    // Flips bytes in the middle of the first entry's compressed data.
    void damageFirstEntry(std::size_t from = 40, std::size_t to = 60)
    {
        std::vector<char> bytes = contentsOnDisk();
        const std::size_t start = firstEntryDataStart(bytes);
        for (std::size_t i = start + from; i < start + to; ++i)
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        rewrite(bytes);
    }
    // Keeps the first half of the file.
    void truncate()
    {
        std::vector<char> bytes = contentsOnDisk();
        bytes.resize(bytes.size() / 2);
        rewrite(bytes);
    }
    // Puts other bytes in the archive's place.
    void replaceWith(const std::string& bytes) const { rewrite({bytes.begin(), bytes.end()}); }
    // The compression method the first entry was written with.
    int firstEntryMethod() const
    {
        const std::vector<char> bytes = contentsOnDisk();
        return static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
    }

    test::TemporaryFolder folder{"archive"};
    std::string path;

private:
    std::vector<char> contentsOnDisk() const
    {
        const std::string bytes = test::readFile(path);
        return {bytes.begin(), bytes.end()};
    }
    void rewrite(const std::vector<char>& bytes) const
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::size_t firstEntryDataStart(const std::vector<char>& bytes)
    {
        const auto nameLength = static_cast<unsigned char>(bytes[26]) | static_cast<unsigned char>(bytes[27]) << 8;
        const auto extraLength = static_cast<unsigned char>(bytes[28]) | static_cast<unsigned char>(bytes[29]) << 8;
        return 30u + static_cast<std::size_t>(nameLength + extraLength);
    }

    std::list<std::string> contents; // libzip reads them at zip_close; they must not move
};

TEST(AssetArchive, ReadsWholeEntriesWithATerminatingZero)
{
    const std::string exact = patterned(AssetArchive::ReadChunk);
    const std::string overChunk = patterned(AssetArchive::ReadChunk + 1);
    const std::string large = patterned(200000);
    TestZip zip(Entries{{"assets/levels/level.0", "{ scale: 0.5 }"},
                 {"assets/empty", ""},
                 {"assets/exact", exact},
                 {"assets/over", overChunk},
                 {"assets/large", large}});
    auto archive = AssetArchive::load(zip.path);
    ASSERT_TRUE(archive);

    const std::pair<const char*, const std::string*> cases[] = {
        {"assets/exact", &exact}, {"assets/over", &overChunk}, {"assets/large", &large}};
    for (const auto& [name, expected] : cases) {
        AssetData data = archive->readFile(name);
        ASSERT_TRUE(data) << name;
        EXPECT_EQ(data.size, expected->size()) << name;
        EXPECT_EQ(std::string(data.text(), data.size), *expected) << name;
        EXPECT_EQ(data.bytes[data.size], '\0') << name;
    }

    AssetData level = archive->readFile("assets/levels/level.0");
    ASSERT_TRUE(level);
    EXPECT_STREQ(level.text(), "{ scale: 0.5 }");

    AssetData empty = archive->readFile("assets/empty");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty.size, 0u);
    EXPECT_EQ(empty.bytes[0], '\0');
}

TEST(AssetArchive, MissingOrMisspelledEntriesGiveNoBuffer)
{
    TestZip zip(Entries{{"assets/levels/level.0", "{a:1}"}});
    auto archive = AssetArchive::load(zip.path);
    ASSERT_TRUE(archive);
    for (const char* name : {"assets/levels/level.1", "assets/levels/Level.0", "ASSETS/levels/level.0",
                             "levels/level.0", "assets/levels/level.0 ", ""})
        EXPECT_FALSE(archive->readFile(name)) << '"' << name << '"';
}

struct DamageCase {
    const char* what;
    zip_int32_t method;
    std::string bytes;
    void (*damage)(TestZip& zip);
};

// A damaged archive never hands out data: not partial data, not altered data, and never a
// write past a buffer sized from a lying directory.
TEST(AssetArchive, DamagedEntriesGiveNoBuffer)
{
    const DamageCase cases[] = {
        {"broken deflate stream", ZIP_CM_DEFLATE, patterned(100000), [](TestZip& zip) { zip.damageFirstEntry(); }},
        {"a changed byte in a stored entry, its checksum stale", ZIP_CM_STORE, patterned(100000),
         [](TestZip& zip) { zip.damageFirstEntry(50000, 50001); }},
        {"a changed byte in a deflated entry, its checksum stale", ZIP_CM_DEFLATE, noise(100000),
         [](TestZip& zip) { zip.damageFirstEntry(50000, 50001); }},
        {"a changed last byte of a short stored entry", ZIP_CM_STORE, "{ scale: 0.5 }",
         [](TestZip& zip) { zip.damageFirstEntry(13, 14); }},
        {"the archive cut in half", ZIP_CM_DEFLATE, patterned(100000), [](TestZip& zip) { zip.truncate(); }},
        // Adding the terminating zero wrapped this size to a zero-byte buffer, and the first
        // chunk was written past it.
        {"a declared size of 2^64 - 1", ZIP_CM_STORE, "",
         [](TestZip& zip) { zip.replaceWith(zipDeclaringSize("assets/damaged", patterned(100000), UINT64_MAX)); }},
    };
    for (const DamageCase& c : cases) {
        TestZip zip(Entries{{"assets/damaged", c.bytes}}, c.method);
        ASSERT_EQ(zip.firstEntryMethod(), c.method) << c.what;
        c.damage(zip);
        auto archive = AssetArchive::load(zip.path);
        EXPECT_FALSE(archive && archive->readFile("assets/damaged")) << c.what;
    }
}

TEST(AssetArchive, MissingOrForeignFileCannotBeOpened)
{
    EXPECT_FALSE(AssetArchive::load("/nonexistent/assets.zip"));
    const test::TemporaryFolder folder("notzip");
    const std::string file = folder.path() + "/assets.zip";
    const std::string text = "this is not a zip archive";
    std::ofstream(file) << text;
    ASSERT_EQ(test::readFile(file), text);
    EXPECT_FALSE(AssetArchive::load(file));
}

// Without its archive the game cannot start: it says which archive and what is wrong with it,
// and ends with exit code 1.
TEST(AssetArchiveDeathTest, ProcessEndsWithCodeOneWithoutTheArchive)
{
    EXPECT_EXIT(AssetArchive::open("/nonexistent/assets.zip"), ::testing::ExitedWithCode(1),
                "The asset archive /nonexistent/assets.zip cannot be opened \\(No such file or directory\\)");

    TestZip shortByAByte(Entries{{"assets/levels/level.0", patterned(5000)}});
    const std::string whole = test::readFile(shortByAByte.path);
    shortByAByte.replaceWith(whole.substr(0, whole.size() - 1));
    const test::TemporaryFolder folder("broken-archive");
    const std::string aFolder = folder.path() + "/folder.zip";
    const std::string aFifo = folder.path() + "/fifo.zip";
    ASSERT_EQ(mkdir(aFolder.c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(aFifo.c_str(), 0644), 0);
    for (const std::string& broken : {shortByAByte.path, aFolder, aFifo}) {
        SCOPED_TRACE(broken);
        // Opening a FIFO must not wait for a writer.
        EXPECT_EXIT((alarm(10), AssetArchive::open(broken)), ::testing::ExitedWithCode(1),
                    "The asset archive " + broken + " cannot be opened \\((Not a zip archive|not a regular file)\\); the game cannot start");
    }
}

TEST(EntryStream, ReadsSequentiallyAndRestartsFromTheFirstByte)
{
    const std::string music = patterned(100000);
    TestZip zip(Entries{{"assets/music/theme1.ogg", music}});
    auto archive = AssetArchive::load(zip.path);
    auto stream = archive->openStream("assets/music/theme1.ogg");
    ASSERT_TRUE(stream->isOpen());
    EXPECT_EQ(EntryStream::seek(), -1);
    EXPECT_EQ(EntryStream::tell(), -1);

    std::string read;
    char buffer[4096];
    for (std::size_t n; (n = stream->read(buffer, 1, sizeof buffer)) > 0;)
        read.append(buffer, n);
    EXPECT_EQ(read, music);

    stream->restart();
    char first[16];
    ASSERT_EQ(stream->read(first, 4, 4), 16u);
    EXPECT_EQ(std::string(first, 16), music.substr(0, 16));
    EXPECT_EQ(stream->close(), 0);
    EXPECT_EQ(stream->read(first, 1, 16), 0u);
}

TEST(EntryStream, MissingEntryReadsNothing)
{
    TestZip zip(Entries{{"assets/music/theme1.ogg", "x"}});
    auto archive = AssetArchive::load(zip.path);
    auto stream = archive->openStream("assets/music/theme3.ogg");
    EXPECT_FALSE(stream->isOpen());
    char buffer[8];
    EXPECT_EQ(stream->read(buffer, 1, sizeof buffer), 0u);
    EXPECT_EQ(stream->close(), 0);
}

// The music thread streams its track while the main thread reads levels and shaders.
TEST(EntryStream, StreamReadsAreSafeBesideWholeReadsOnAnotherThread)
{
    const std::string music = patterned(300000);
    const std::string level = patterned(20000);
    TestZip zip(Entries{{"music", music}, {"level", level}});
    auto archive = AssetArchive::load(zip.path);

    std::string streamed;
    std::thread musicThread([&] {
        auto stream = archive->openStream("music");
        char buffer[1000];
        for (int pass = 0; pass < 3; ++pass) {
            streamed.clear();
            for (std::size_t n; (n = stream->read(buffer, 1, sizeof buffer)) > 0;)
                streamed.append(buffer, n);
            stream->restart();
        }
    });
    for (int i = 0; i < 30; ++i) {
        AssetData data = archive->readFile("level");
        ASSERT_TRUE(data);
        EXPECT_EQ(std::string(data.text(), data.size), level);
    }
    musicThread.join();
    EXPECT_EQ(streamed, music);
}

} // namespace
} // namespace verda
