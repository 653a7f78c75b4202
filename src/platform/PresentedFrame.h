#pragma once

namespace verda {

// Where a finished frame lies for the present: a framebuffer of the current context (0: the
// window's own surface) and its size. A renderer on software rendering may leave a frame
// smaller than the window, for the present to magnify as it reads it back.
struct PresentedFrame {
    unsigned int framebuffer = 0;
    int width = 0;
    int height = 0;
};

} // namespace verda
