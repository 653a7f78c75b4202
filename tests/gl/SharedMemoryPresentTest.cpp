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

// Clears the frame to one colour and its top-left quarter to another (GL counts rows from
// the bottom, the window from the top).
void drawQuarters(std::uint32_t rest, std::uint32_t topLeft)
{
    const auto clearTo = [](std::uint32_t rgb) {
        glClearColor(static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                     static_cast<float>(rgb & 0xff) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    glDisable(GL_SCISSOR_TEST);
    clearTo(rest);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, Height / 2, Width / 2, Height / 2);
    clearTo(topLeft);
    glDisable(GL_SCISSOR_TEST);
}

// A software renderer's frames reach the window through shared memory: whole, the right way
// up, in the right colours, each new frame over the last, from the window's own surface or
// from a texture the frame was drawn into.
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

        FBO texture;
        ASSERT_TRUE(texture.create(Width, Height));
        struct Frame {
            std::uint32_t rest;
            std::uint32_t topLeft;
            unsigned int framebuffer;
        };
        const Frame frames[] = {{0x2040c0, 0xff8000, 0}, {0x10e060, 0x8020f0, 0},
                                {0xc02040, 0x20f080, texture.framebuffer}, {0x2040c0, 0xff8000, 0}};
        for (const Frame& frame : frames) {
            glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
            glViewport(0, 0, Width, Height);
            drawQuarters(frame.rest, frame.topLeft);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            ASSERT_TRUE(window.present(frame.framebuffer));
            EXPECT_EQ(window.pixel(2, 2), frame.topLeft);
            EXPECT_EQ(window.pixel(Width / 2 - 1, Height / 2 - 1), frame.topLeft);
            EXPECT_EQ(window.pixel(Width / 2, Height / 2 - 1), frame.rest);
            EXPECT_EQ(window.pixel(2, Height - 1), frame.rest);
            EXPECT_EQ(window.pixel(Width - 1, Height - 1), frame.rest);
        }
    }
    // The other tests of this program draw in the offscreen context.
    test::glContext().makeCurrent();
}

} // namespace
} // namespace verda
