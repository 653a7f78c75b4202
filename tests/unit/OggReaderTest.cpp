// The Ogg Vorbis reader over archive entries: what it opens, what it refuses, and what it
// reads from a damaged stream.
#include "audio/OggReader.h"

#include "SoundArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace verda {
namespace {

constexpr int Rate = 16000;

// Two seconds of a tone, mono and stereo, and damaged copies of the stereo one.
class OggReaderTest : public ::testing::Test {
protected:
    static std::string stereoOgg()
    {
        const std::vector<float> left = test::tone(440.0, 2.0, 2.0, 0.5f, Rate);
        const std::vector<float> right = test::tone(660.0, 2.0, 2.0, 0.5f, Rate);
        return test::oggOf({left, right}, Rate);
    }
    // Noise, so that the stream runs over many pages and damage to one leaves the others.
    static std::string noisyOgg()
    {
        std::vector<float> left(4 * Rate);
        std::vector<float> right(4 * Rate);
        uint32_t state = 1;
        for (std::size_t i = 0; i < left.size(); ++i) {
            state = state * 1664525u + 1013904223u;
            left[i] = static_cast<float>(state >> 8) / 16777216.0f * 0.6f - 0.3f;
            right[i] = -left[i];
        }
        return test::oggOf({left, right}, Rate);
    }
    static std::string garbledMiddle(std::string bytes)
    {
        for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 200; ++i)
            bytes[i] = static_cast<char>(i * 7);
        return bytes;
    }

    const std::string stereo = stereoOgg();
    test::SoundArchive archive{{
        {"mono.ogg", test::oggOf({test::tone(440.0, 1.0, 1.0, 0.5f, Rate)}, Rate)},
        {"stereo.ogg", stereo},
        {"text.ogg", "level files are not music"},
        {"empty.ogg", ""},
        {"headerOnly.ogg", stereo.substr(0, 3000)},
        {"garbled.ogg", garbledMiddle(noisyOgg())},
    }};
};

// Reads the whole entry in blocks of the given size; false if a read failed.
bool readAll(OggReader& reader, int block, std::size_t& total)
{
    std::vector<char> buffer(static_cast<std::size_t>(block));
    total = 0;
    for (;;) {
        const int got = reader.read(buffer.data(), block);
        if (got < 0)
            return false;
        total += static_cast<std::size_t>(got);
        if (got < block)
            return true;
    }
}

TEST_F(OggReaderTest, OpensMonoAndStereoWithTheirOwnFormat)
{
    struct Case {
        const char* entry;
        int channels;
        std::size_t bytes;
    };
    const Case cases[] = {{"mono.ogg", 1, Rate * 2}, {"stereo.ogg", 2, 2 * Rate * 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        OggReader reader;
        ASSERT_TRUE(reader.open(c.entry));
        EXPECT_EQ(reader.channels(), c.channels);
        EXPECT_EQ(reader.sampleRate(), Rate);
        std::size_t total = 0;
        ASSERT_TRUE(readAll(reader, 16384, total));
        EXPECT_EQ(total, c.bytes);
    }
}

TEST_F(OggReaderTest, FillsEveryRequestUntilTheEnd)
{
    OggReader reader;
    ASSERT_TRUE(reader.open("stereo.ogg"));
    std::vector<char> buffer(5000);
    // The decoder hands out at most a packet at a time; read keeps asking until full.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(reader.read(buffer.data(), 5000), 5000) << "read " << i;
}

TEST_F(OggReaderTest, RefusesWhatIsNotOggVorbis)
{
    for (const char* entry : {"missing.ogg", "text.ogg", "empty.ogg", "headerOnly.ogg"}) {
        SCOPED_TRACE(entry);
        OggReader reader;
        EXPECT_FALSE(reader.open(entry));
        EXPECT_FALSE(reader.isOpen());
        char buffer[64];
        EXPECT_EQ(reader.read(buffer, 64), 0);
    }
}

TEST_F(OggReaderTest, ReportsDamagePartWay)
{
    OggReader reader;
    ASSERT_TRUE(reader.open("garbled.ogg"));
    std::size_t total = 0;
    EXPECT_FALSE(readAll(reader, 16384, total));
    EXPECT_GT(total, 0u);
    EXPECT_LT(total, std::size_t{4 * Rate * 4});
}

TEST_F(OggReaderTest, ClosingTwiceAndReopeningStartsOver)
{
    OggReader reader;
    ASSERT_TRUE(reader.open("mono.ogg"));
    std::vector<char> buffer(1000);
    ASSERT_EQ(reader.read(buffer.data(), 1000), 1000);
    reader.close();
    reader.close();
    EXPECT_FALSE(reader.isOpen());
    ASSERT_TRUE(reader.open("mono.ogg"));
    std::size_t total = 0;
    ASSERT_TRUE(readAll(reader, 4096, total));
    EXPECT_EQ(total, std::size_t{Rate * 2});
}

} // namespace
} // namespace verda
