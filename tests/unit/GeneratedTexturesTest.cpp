#include "core/Random.h"
#include "render/GlowTexture.h"
#include "render/Starfield.h"

#include <gtest/gtest.h>

#include <cmath>

namespace verda {
namespace {

struct GlowPixel {
    int x, y;
    int r, g, b, a;
};

// Corner, centre and in-between pixels, worked out by hand from the glow's definition: the
// centre has no offset and no rim, the corners lie beyond radius 32 (no bending, full rim,
// no spiral), and inside the disc the offset is bent and the spiral shows.
TEST(GlowTexture, PixelsMatchTheirDefinition)
{
    const std::vector<std::uint8_t> pixels = makeGlowPixels();
    ASSERT_EQ(pixels.size(), 64u * 64u * 4u);
    const GlowPixel cases[] = {
        {32, 32, 129, 129, 0, 0},   {31, 31, 125, 125, 0, 0},  {0, 0, 1, 1, 255, 0},
        {63, 63, 253, 253, 255, 0}, {48, 32, 166, 128, 7, 58}, {20, 10, 90, 57, 56, 116},
        {40, 50, 151, 179, 22, 18},
    };
    for (const GlowPixel& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pixel " << c.x << ", " << c.y);
        const std::uint8_t* p = &pixels[static_cast<std::size_t>(4 * (64 * c.y + c.x))];
        EXPECT_EQ(p[0], c.r);
        EXPECT_EQ(p[1], c.g);
        EXPECT_EQ(p[2], c.b);
        EXPECT_EQ(p[3], c.a);
    }
}

// The four quadrants mirror each other: offsets opposite, rim equal.
TEST(GlowTexture, QuadrantsMirror)
{
    const std::vector<std::uint8_t> pixels = makeGlowPixels();
    auto at = [&pixels](int x, int y, int channel) {
        return static_cast<int>(pixels[static_cast<std::size_t>(4 * (64 * y + x) + channel)]);
    };
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            EXPECT_NEAR(at(x, y, 0) + at(63 - x, y, 0), 254, 1) << x << ", " << y;
            EXPECT_NEAR(at(x, y, 1) + at(x, 63 - y, 1), 254, 1) << x << ", " << y;
            EXPECT_EQ(at(x, y, 2), at(63 - x, 63 - y, 2)) << x << ", " << y;
        }
    }
}

TEST(Starfield, ScatterFollowsTheRandomSequenceWithinItsRanges)
{
    resetRand();
    const std::vector<StarRecord> stars = scatterStars(100, 1.5f);
    ASSERT_EQ(stars.size(), 100u);
    for (const StarRecord& star : stars) {
        EXPECT_GE(star.x, -1.5f);
        EXPECT_LE(star.x, 1.5f);
        EXPECT_GE(star.y, -1.0f);
        EXPECT_LE(star.y, 1.0f);
        EXPECT_GE(star.size, 0.0025f);
        EXPECT_LE(star.size, 0.0075f);
        EXPECT_GE(star.speed, 0.25f);
        EXPECT_LE(star.speed, 2.25f);
    }
    // The first star takes the sequence's first four numbers: y, then x, size, speed.
    resetRand();
    const float y = randSigned();
    const float x = randSigned() * 1.5f;
    EXPECT_FLOAT_EQ(stars[0].y, y);
    EXPECT_FLOAT_EQ(stars[0].x, x);
    // A second scatter continues the sequence: it only repeats after a reset.
    resetRand();
    EXPECT_FLOAT_EQ(scatterStars(1, 1.5f)[0].y, stars[0].y);
}

TEST(Starfield, NoStarsMeansNoVertices)
{
    EXPECT_TRUE(scatterStars(0, 1.0f).empty());
    EXPECT_TRUE(starVertices({}).empty());
}

TEST(Starfield, EachStarIsTwoTrianglesOfItsSizeCarryingItsTwinkle)
{
    const std::vector<float> v = starVertices({{0.5f, -0.25f, 0.01f, 1.5f}});
    const std::vector<float> expected = {0.49f, -0.26f, 0, 0, 1.5f, 0.51f, -0.26f, 1, 0, 1.5f,
                                         0.49f, -0.24f, 0, 1, 1.5f, 0.49f, -0.24f, 0, 1, 1.5f,
                                         0.51f, -0.26f, 1, 0, 1.5f, 0.51f, -0.24f, 1, 1, 1.5f};
    ASSERT_EQ(v.size(), expected.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        EXPECT_FLOAT_EQ(v[i], expected[i]) << i;
}

} // namespace
} // namespace verda
