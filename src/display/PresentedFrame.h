#pragma once

namespace verda {

// A picture the present reads from the current context: a framebuffer (0: the window's own
// surface) and its size.
struct FrameLayer {
    unsigned int framebuffer = 0;
    int width = 0;
    int height = 0;
};

// Where a finished frame lies for the present. A renderer on software rendering may leave a
// frame of another size than the window's, for the present to bring to the window's size as
// it reads it back, and may leave its background apart: an opaque picture, smaller, that the
// present enlarges to the frame's size and lays under it where the frame's premultiplied alpha
// lets it show.
struct PresentedFrame {
    unsigned int framebuffer = 0;
    int width = 0;
    int height = 0;
    // No background apart where its width is 0: the frame is opaque.
    FrameLayer underlay;
};

} // namespace verda
