#pragma once

#include "platform/FrameMagnifier.h"
#include "platform/PresentedFrame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace verda {

// Reads a finished frame back from the current GL context as the window's picture: top row
// first, 32-bit pixels in memory order blue, green, red, alpha (0xAARRGGBB words). A frame
// smaller than the window is magnified on the way (FrameMagnifier), after its background, if it
// left one apart, is laid under it (layUnder).
class FrameReadback {
public:
    // Learns what the current context can hand over: call once it is current.
    void start();
    // Writes frame as a width x height picture into `window`, `stride` bytes a row.
    void read(const PresentedFrame& frame, int width, int height, std::uint8_t* window, std::size_t stride);

private:
    void readPixels(unsigned int framebuffer, int width, int height, void* into, bool topRowFirst);
    // Lays `underlay`, magnified to the frame's size, under the frame read into bottomUp.
    void layUnderlay(const FrameLayer& underlay, int frameWidth, int frameHeight);

    bool readsBgra = false;
    // GL can read the rows top row first (GL_ANGLE_pack_reverse_row_order), as the window
    // wants them.
    bool readsTopRowFirst = false;
    // The frame as GL reads it, bottom row first, where it cannot go straight to the window.
    std::vector<std::uint8_t> bottomUp;
    FrameMagnifier magnifier;
    // The frame's background as GL reads it, and magnified to the frame's size (top row first).
    std::vector<std::uint8_t> underlayBottomUp;
    std::vector<std::uint8_t> underlayMagnified;
    FrameMagnifier underlayMagnifier;
};

} // namespace verda
