#pragma once

#include "display/PresentedFrame.h"

#include <cstdint>
#include <memory>

namespace verda::test {

// A small window on the test display ($DISPLAY) with the game's own EGL context on it, for
// tests of what reaches the screen. Xlib stays out of this header: its macros clash with
// GoogleTest.
class TestWindow {
public:
    TestWindow(int width, int height);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // False when there is no display or the window or its context could not be made.
    bool ok() const;
    bool presentsThroughSharedMemory() const;
    // Whether the X server has the MIT-SHM extension at all.
    bool serverOffersSharedMemory() const;
    // Raises the window above the others on the display, presents the frame drawn into the
    // framebuffer (0: the window's own) and waits until the server has it.
    bool present(const PresentedFrame& frame = {});
    // The window's pixel as the server holds it, 0xRRGGBB; x from the left, y from the top.
    std::uint32_t pixel(int x, int y) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

} // namespace verda::test
