// The CPU resizing of a read-back frame against a plain bilinear filter worked out in
// doubles, pixel by pixel, as a GPU samples a texture (texel centres, edges clamped).
#include "display/FrameScaler.h"
#include "display/RowFilters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace verda;

namespace {

// A frame of varied pixels: bottom row first, four channels each.
std::vector<std::uint8_t> noisyFrame(int width, int height)
{
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(width * height * 4));
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : frame) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return frame;
}

// The filter in doubles: window pixel (x, row counted from the top) of channel c.
double reference(const std::vector<std::uint8_t>& frame, int fw, int fh, int ww, int wh, int x, int topRow, int c)
{
    const int y = wh - 1 - topRow; // from the bottom, as the frame's rows
    const auto axis = [](int i, int from, int to, int& first, int& second, double& t) {
        const double at = std::clamp((i + 0.5) * from / to - 0.5, 0.0, static_cast<double>(from - 1));
        first = static_cast<int>(std::floor(at));
        second = std::min(first + 1, from - 1);
        t = at - first;
    };
    int x0, x1, y0, y1;
    double tx, ty;
    axis(x, fw, ww, x0, x1, tx);
    axis(y, fh, wh, y0, y1, ty);
    const auto at = [&](int px, int py) { return static_cast<double>(frame[static_cast<std::size_t>((py * fw + px) * 4 + c)]); };
    const double lower = at(x0, y0) * (1 - tx) + at(x1, y0) * tx;
    const double upper = at(x0, y1) * (1 - tx) + at(x1, y1) * tx;
    return lower * (1 - ty) + upper * ty;
}

// Every case runs with the best vector bodies this processor has and with SSE2 alone, as a
// processor without AVX2 runs it.
class FrameScalerTest : public testing::TestWithParam<RowFilterBodies> {
protected:
    void SetUp() override { useRowFilterBodies(GetParam()); }
    void TearDown() override { useRowFilterBodies(RowFilterBodies::Best); }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Bodies, FrameScalerTest, testing::Values(RowFilterBodies::Best, RowFilterBodies::Sse2Only),
                         [](const testing::TestParamInfo<RowFilterBodies>& info) {
                             return info.param == RowFilterBodies::Best ? "Best" : "Sse2Only";
                         });

TEST_P(FrameScalerTest, MatchesAPlainBilinearFilterAtEveryScale)
{
    struct Case {
        int frameWidth, frameHeight, windowWidth, windowHeight;
    };
    const Case cases[] = {
        {853, 480, 1280, 720}, // the title's scale step at 720p: 1.5 times
        {960, 540, 1920, 1080}, // the coarsest step at full HD: twice
        {1280, 720, 1920, 1080},
        {7, 5, 23, 17}, // odd sizes and an odd window width (the last pixel on its own)
        {1, 1, 9, 4}, // a single pixel fills the window
        {1, 6, 5, 12},
        {6, 1, 13, 3},
        {5, 5, 5, 5}, // the same size is a plain copy, turned the right way up
        {1707, 960, 1280, 720}, // the full step's scene, 4/3 of the window, reduced
        {9, 7, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight << " -> " << c.windowWidth << "x"
                                        << c.windowHeight);
        const std::vector<std::uint8_t> frame = noisyFrame(c.frameWidth, c.frameHeight);
        // Rows padded past the window's width must be left alone.
        const std::size_t stride = static_cast<std::size_t>(c.windowWidth) * 4 + 12;
        std::vector<std::uint8_t> window(stride * static_cast<std::size_t>(c.windowHeight), 0xA5);
        FrameScaler scaler;
        scaler.scale(frame.data(), c.frameWidth, c.frameHeight, window.data(), c.windowWidth, c.windowHeight,
                          stride);
        double worst = 0.0;
        double total = 0.0;
        for (int row = 0; row < c.windowHeight; ++row) {
            for (int x = 0; x < c.windowWidth; ++x) {
                for (int ch = 0; ch < 4; ++ch) {
                    const double want = reference(frame, c.frameWidth, c.frameHeight, c.windowWidth, c.windowHeight, x, row, ch);
                    const double got = window[static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(x * 4 + ch)];
                    worst = std::max(worst, std::fabs(got - want));
                    total += std::fabs(got - want);
                }
            }
            for (std::size_t pad = static_cast<std::size_t>(c.windowWidth) * 4; pad < stride; ++pad)
                ASSERT_EQ(window[static_cast<std::size_t>(row) * stride + pad], 0xA5) << "row " << row;
        }
        // Weights in 128ths: where neighbours differ by the whole range, as in this noise, up
        // to two levels off; well under half a level on average.
        EXPECT_LE(worst, 2.0);
        EXPECT_LT(total / (c.windowWidth * c.windowHeight * 4), 0.4);
    }
}

TEST_P(FrameScalerTest, KeepsFlatAreasExactAndFollowsANewFrameSize)
{
    // A flat colour stays exactly that colour (no drift from the rounding), also when the same
    // scaler is given frames of another size, as when the scale step changes.
    FrameScaler scaler;
    for (const int frameWidth : {640, 427, 960}) {
        const int frameHeight = frameWidth * 9 / 16;
        std::vector<std::uint8_t> frame(static_cast<std::size_t>(frameWidth * frameHeight * 4));
        for (std::size_t i = 0; i < frame.size(); i += 4) {
            frame[i] = 17;
            frame[i + 1] = 200;
            frame[i + 2] = 255;
            frame[i + 3] = 0;
        }
        std::vector<std::uint8_t> window(1280 * 720 * 4, 1);
        scaler.scale(frame.data(), frameWidth, frameHeight, window.data(), 1280, 720, 1280 * 4);
        for (std::size_t i = 0; i < window.size(); i += 4) {
            ASSERT_EQ(window[i], 17) << frameWidth << " at " << i;
            ASSERT_EQ(window[i + 1], 200) << frameWidth << " at " << i;
            ASSERT_EQ(window[i + 2], 255) << frameWidth << " at " << i;
            ASSERT_EQ(window[i + 3], 0) << frameWidth << " at " << i;
        }
    }
}

TEST_P(FrameScalerTest, LaysABackgroundLeftApartUnderTheFrame)
{
    // The frame composed with its background first (the background bilinearly enlarged to the
    // frame's size, added where the frame's alpha lets it show), then brought to the window's
    // size: both worked out in doubles.
    struct Case {
        int backgroundWidth, backgroundHeight, frameWidth, frameHeight, windowWidth, windowHeight;
    };
    const Case cases[] = {
        {320, 180, 853, 480, 1280, 720}, // the title at 720p: the half-size background, the 1.5-times frame
        {360, 202, 960, 540, 1920, 1080},
        {3, 2, 7, 5, 23, 17},
        {1, 1, 4, 3, 8, 6},
        {640, 360, 1280, 720, 1280, 720}, // a frame of the window's size: its rows copied
        {853, 480, 1707, 960, 1280, 720}, // the full step: the frame reduced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.backgroundWidth << "x" << c.backgroundHeight << " under "
                                        << c.frameWidth << "x" << c.frameHeight << " -> " << c.windowWidth << "x"
                                        << c.windowHeight);
        const std::vector<std::uint8_t> background = noisyFrame(c.backgroundWidth, c.backgroundHeight);
        std::vector<std::uint8_t> frame = noisyFrame(c.frameWidth, c.frameHeight);
        // A premultiplied frame: clear, opaque and partly covering pixels in stretches.
        for (std::size_t i = 0; i < frame.size(); i += 4) {
            const std::size_t stretch = (i / 4 / 5) % 3;
            const int alpha = stretch == 0 ? 0 : stretch == 1 ? 255 : frame[i + 3];
            frame[i + 3] = static_cast<std::uint8_t>(alpha);
            for (int ch = 0; ch < 3; ++ch)
                frame[i + ch] = static_cast<std::uint8_t>(frame[i + ch] * std::max(alpha, 40) / 255);
        }
        std::vector<std::uint8_t> composed(frame.size());
        for (int row = 0; row < c.frameHeight; ++row) {
            for (int x = 0; x < c.frameWidth; ++x) {
                const std::size_t at = static_cast<std::size_t>((row * c.frameWidth + x) * 4);
                const double showing = 1.0 - frame[at + 3] / 255.0;
                for (int ch = 0; ch < 4; ++ch) {
                    const double under = reference(background, c.backgroundWidth, c.backgroundHeight, c.frameWidth,
                                                   c.frameHeight, x, c.frameHeight - 1 - row, ch);
                    composed[at + static_cast<std::size_t>(ch)] =
                        static_cast<std::uint8_t>(std::lround(std::min(frame[at + ch] + under * showing, 255.0)));
                }
            }
        }
        std::vector<std::uint8_t> window(static_cast<std::size_t>(c.windowWidth * c.windowHeight * 4));
        FrameScaler scaler;
        scaler.scale(frame.data(), c.frameWidth, c.frameHeight, window.data(), c.windowWidth, c.windowHeight,
                          static_cast<std::size_t>(c.windowWidth) * 4,
                          {background.data(), c.backgroundWidth, c.backgroundHeight});
        double worst = 0.0;
        for (int row = 0; row < c.windowHeight; ++row)
            for (int x = 0; x < c.windowWidth; ++x)
                for (int ch = 0; ch < 4; ++ch) {
                    const double want = reference(composed, c.frameWidth, c.frameHeight, c.windowWidth,
                                                  c.windowHeight, x, row, ch);
                    const double got = window[static_cast<std::size_t>((row * c.windowWidth + x) * 4 + ch)];
                    worst = std::max(worst, std::fabs(got - want));
                }
        // The magnification's two levels, and one for the background's own enlargement and
        // blend, each rounded to a byte on the way.
        EXPECT_LE(worst, 3.0);

        // The same scaler given the frame alone next shows no background.
        scaler.scale(frame.data(), c.frameWidth, c.frameHeight, window.data(), c.windowWidth, c.windowHeight,
                          static_cast<std::size_t>(c.windowWidth) * 4);
        const double plain = reference(frame, c.frameWidth, c.frameHeight, c.windowWidth, c.windowHeight, 0, 0, 0);
        EXPECT_LE(std::fabs(window[0] - plain), 2.0);
    }
}
