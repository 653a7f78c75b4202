#pragma once

#include "display/FrameScaler.h"
#include "display/PresentedFrame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace verda {

// Reads a finished frame back from the current GL context as the window's picture: top row
// first, 32-bit pixels in memory order blue, green, red, alpha (0xAARRGGBB words). A frame
// of another size than the window's is brought to it on the way, and a background left apart
// is laid under it (FrameScaler).
class FrameReadback {
public:
    // Learns what the current context can hand over: call once it is current.
    void start();
    // Writes frame as a width x height picture into `window`, `stride` bytes a row.
    void read(const PresentedFrame& frame, int width, int height, std::uint8_t* window, std::size_t stride);

private:
    void readPixels(unsigned int framebuffer, int width, int height, void* into, bool topRowFirst);

    bool readsBgra = false;
    // GL can read the rows top row first (GL_ANGLE_pack_reverse_row_order), as the window
    // wants them.
    bool readsTopRowFirst = false;
    // The frame as GL reads it, bottom row first, where it cannot go straight to the window.
    std::vector<std::uint8_t> bottomUp;
    // The frame's background, where it was left apart, as GL reads it.
    std::vector<std::uint8_t> underlayBottomUp;
    FrameScaler scaler;
};

} // namespace verda
