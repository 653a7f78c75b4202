#pragma once

#include "display/FrameReadback.h"
#include "display/PresentedFrame.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

namespace verda {

// Puts a frame drawn by a software renderer on the window through an X shared-memory image.
// EGL's software path writes the whole picture into the X connection's socket every frame
// (8 MB a frame on a full-HD screen), and the X server reads it back out before copying it,
// which keeps the server busy for much of a core (docs/performance.md, "Why the frame is
// built as it is"). Here the frame is read back once into memory the server shares, and the
// server copies it from there. Only for a local server with the
// MIT-SHM extension and a window of 32-bit pixels in blue, green, red order; a GPU's own
// swap is always better than reading its pictures back, so the caller asks only for software.
class SharedMemoryPresenter {
public:
    SharedMemoryPresenter() = default;
    ~SharedMemoryPresenter();
    SharedMemoryPresenter(const SharedMemoryPresenter&) = delete;
    SharedMemoryPresenter& operator=(const SharedMemoryPresenter&) = delete;

    // Whether the server and the window allow it; the shared image itself is made by the
    // first present, at the frame's size.
    bool start(Display* display, Window window);
    bool active() const { return display != nullptr; }
    // Copies the frame from the bound context to the window, width x height pixels, its
    // background laid under it and resized where it has another size. False when the shared
    // image cannot be made or attached: the caller presents the usual way from then on.
    bool present(int width, int height, const PresentedFrame& frame);
    // Detaches and frees the shared image; the display must still be open.
    void stop();

private:
    bool makeImage(int width, int height);
    void freeImage();

    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    // The last put may still be being copied by the server until the connection is synced.
    bool putPending = false;
    FrameReadback readback;
};

} // namespace verda
