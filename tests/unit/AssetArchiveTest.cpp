#include "app/AssetArchive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <list>
#include <string>
#include <thread>
#include <unistd.h>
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

using Entries = std::vector<std::pair<std::string, std::string>>;

// A zip file in a temporary folder, written with libzip, removed at the end of the test.
class TestZip {
public:
    explicit TestZip(const Entries& entries)
    {
        char pattern[] = "/tmp/verda-archive-XXXXXX";
        folder = mkdtemp(pattern);
        path = folder + "/assets.zip";
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        for (const auto& [name, bytes] : entries) {
            contents.push_back(bytes);
            zip_source_t* source = zip_source_buffer(archive, contents.back().data(), contents.back().size(), 0);
            const zip_int64_t index = zip_file_add(archive, name.c_str(), source, 0);
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
        }
        zip_close(archive);
    }
    ~TestZip()
    {
        std::remove(path.c_str());
        rmdir(folder.c_str());
    }

    // Flips bytes in the middle of the first entry's compressed data.
    void damageFirstEntry()
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto nameLength = static_cast<unsigned char>(bytes[26]) | static_cast<unsigned char>(bytes[27]) << 8;
        const auto extraLength = static_cast<unsigned char>(bytes[28]) | static_cast<unsigned char>(bytes[29]) << 8;
        const std::size_t dataStart = 30u + static_cast<std::size_t>(nameLength + extraLength);
        for (std::size_t i = dataStart + 40; i < dataStart + 60; ++i)
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        file.seekp(0);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string folder;
    std::string path;

private:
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

TEST(AssetArchive, DamagedCompressedEntryGivesNoBuffer)
{
    TestZip zip(Entries{{"assets/damaged", patterned(100000)}});
    zip.damageFirstEntry();
    auto archive = AssetArchive::load(zip.path);
    ASSERT_TRUE(archive);
    EXPECT_FALSE(archive->readFile("assets/damaged"));
}

TEST(AssetArchive, MissingOrForeignFileCannotBeOpened)
{
    EXPECT_FALSE(AssetArchive::load("/nonexistent/assets.zip"));
    char pattern[] = "/tmp/verda-notzip-XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "this is not a zip archive", 25), 25);
    close(fd);
    EXPECT_FALSE(AssetArchive::load(pattern));
    std::remove(pattern);
}

TEST(AssetArchiveDeathTest, ProcessEndsWithCodeOneWithoutTheArchive)
{
    EXPECT_EXIT(AssetArchive::open("/nonexistent/assets.zip"), ::testing::ExitedWithCode(1), "");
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
