// The background laid under a premultiplied frame on the CPU, against the blend a GPU does
// for it (one minus destination alpha, one) worked out in doubles.
#include "display/FrameUnderlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace verda;

TEST(FrameUnderlay, AddsTheBackgroundAsFarAsTheFrameLetsItShow)
{
    // Runs of pixels in every mix the four-at-a-time path meets (all clear, all opaque, mixed)
    // and lengths that leave a tail of one to three pixels.
    struct Pixel {
        std::uint8_t c[4];
    };
    const Pixel background = {{200, 120, 40, 255}};
    const Pixel clear = {{30, 10, 0, 0}};       // an additive glow: colour without coverage
    const Pixel opaque = {{90, 80, 70, 255}};
    const Pixel half = {{64, 32, 16, 128}};
    const Pixel faint = {{3, 2, 1, 5}};
    const std::vector<std::vector<Pixel>> runs = {
        {clear, clear, clear, clear},
        {opaque, opaque, opaque, opaque},
        {half, half, half, half},
        {clear, opaque, half, faint},
        {clear, clear, clear, clear, opaque, half, faint},
        {faint},
        {half, clear},
        {},
    };
    for (const std::vector<Pixel>& run : runs) {
        SCOPED_TRACE(testing::Message() << run.size() << " pixels");
        std::vector<std::uint8_t> frame;
        std::vector<std::uint8_t> underlay;
        for (const Pixel& p : run) {
            frame.insert(frame.end(), p.c, p.c + 4);
            underlay.insert(underlay.end(), background.c, background.c + 4);
        }
        const std::vector<std::uint8_t> before = frame;
        layUnder(frame.data(), underlay.data(), run.size());
        for (std::size_t i = 0; i < frame.size(); ++i) {
            const double alpha = before[i - i % 4 + 3] / 255.0;
            const double want = std::min(before[i] + underlay[i] * (1.0 - alpha), 255.0);
            EXPECT_LE(std::fabs(frame[i] - want), 0.5 + 1e-9) << "byte " << i;
        }
        for (std::size_t i = 3; i < frame.size(); i += 4)
            EXPECT_EQ(frame[i], 255) << "the frame turns opaque at pixel " << i / 4;
    }
}
