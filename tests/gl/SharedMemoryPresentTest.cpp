#include "GlTestSupport.h"
#include "TestWindow.h"

#include "render/FBO.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace verda {
namespace {

constexpr int Width = 96;
constexpr int Height = 64;

// Clears a frame of width x height to one colour and its top-left quarter to another (GL
// counts rows from the bottom, the window from the top).
void drawQuarters(int width, int height, std::uint32_t rest, std::uint32_t topLeft)
{
    const auto clearTo = [](std::uint32_t rgb) {
        glClearColor(static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                     static_cast<float>(rgb & 0xff) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    glDisable(GL_SCISSOR_TEST);
    clearTo(rest);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, height / 2, width / 2, height / 2);
    clearTo(topLeft);
    glDisable(GL_SCISSOR_TEST);
}

// A software renderer's frames reach the window through shared memory: whole, the right way
// up, in the right colours, each new frame over the last, from the window's own surface or
// from a texture the frame was drawn into, magnified to the window where the frame is smaller.
TEST(SharedMemoryPresent, FramesReachTheWindowTheRightWayUp)
{
    {
        test::TestWindow window(Width, Height);
        if (!window.ok())
            GTEST_SKIP() << "no X display or no EGL context on it";
        if (!window.serverOffersSharedMemory())
            GTEST_SKIP() << "the X server offers no shared memory (EGL's own swap is shown by "
                            "GameUnderX.WithoutSharedMemoryTheGameStillShowsItsPicture)";
        ASSERT_TRUE(window.presentsThroughSharedMemory())
            << "Mesa's software renderer on a local X server shares the frame's memory";

        FBO texture, halfTexture, twoThirdsTexture;
        ASSERT_TRUE(texture.create(Width, Height));
        ASSERT_TRUE(halfTexture.create(Width / 2, Height / 2));
        ASSERT_TRUE(twoThirdsTexture.create(Width * 2 / 3, Height * 2 / 3));
        struct Frame {
            std::uint32_t rest;
            std::uint32_t topLeft;
            const FBO* texture; // null: the window's own surface
        };
        const Frame frames[] = {{0x2040c0, 0xff8000, nullptr},       {0x10e060, 0x8020f0, nullptr},
                                {0xc02040, 0x20f080, &texture},      {0x3060a0, 0xe0c020, &halfTexture},
                                {0x804020, 0x40a0e0, &twoThirdsTexture}, {0x2040c0, 0xff8000, nullptr}};
        for (const Frame& frame : frames) {
            const int width = frame.texture ? frame.texture->width : Width;
            const int height = frame.texture ? frame.texture->height : Height;
            const unsigned int framebuffer = frame.texture ? frame.texture->framebuffer : 0;
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glViewport(0, 0, width, height);
            drawQuarters(width, height, frame.rest, frame.topLeft);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            ASSERT_TRUE(window.present({framebuffer, width, height, {}}));
            // A magnified frame blends its colours across a pixel or two at the quarter's edges.
            const int seam = width == Width ? 0 : 2;
            EXPECT_EQ(window.pixel(2, 2), frame.topLeft);
            EXPECT_EQ(window.pixel(Width / 2 - 1 - seam, Height / 2 - 1 - seam), frame.topLeft);
            EXPECT_EQ(window.pixel(Width / 2 + seam, Height / 2 - 1 - seam), frame.rest);
            EXPECT_EQ(window.pixel(2, Height - 1), frame.rest);
            EXPECT_EQ(window.pixel(Width - 1, Height - 1), frame.rest);
        }
    }
    // The other tests of this program draw in the offscreen context.
    test::glContext().makeCurrent();
}

} // namespace
} // namespace verda
