/*
 * Shows frames by reading them into an X image whose pixels lie in a System V shared-memory
 * segment, then asking the server to copy that image to the window. Starting checks the extension
 * and pixel format and makes the graphics context; the image and segment come with the first
 * present and are replaced when the size changes. One segment serves successive frames, so a flag
 * records that a put may be unfinished, and the connection is synced before the memory is written
 * again or unmapped.
 */
#include "display/SharedMemoryPresenter.h"

#include <cstdint>

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

namespace verda {

namespace {

// Set while an attach is being tried: a remote server refuses shared memory with an error.
bool attachRefused = false;

// Stands in for Xlib's default error handler, which would end the process.
int noteAttachRefused(Display*, XErrorEvent*)
{
    attachRefused = true;
    return 0;
}

// The lowest-addressed byte of the 32-bit value 1 is 1 only when the low byte comes first.
bool hostIsLittleEndian()
{
    const std::uint32_t one = 1;
    unsigned char first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

} // namespace

SharedMemoryPresenter::~SharedMemoryPresenter()
{
    stop();
}

bool SharedMemoryPresenter::start(Display* x11Display, Window x11Window)
{
    // A repeated start lets go of the earlier image and graphics context before the members are
    // overwritten.
    stop();
    if (!x11Display || !XShmQueryExtension(x11Display))
        return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x11Display, x11Window, &attributes) || !attributes.visual)
        return false;
    // Pixels the frame can be copied into as they are read: 0x00RRGGBB words in memory order
    // blue, green, red, unused.
    const Visual* windowVisual = attributes.visual;
    const bool bgrWords = windowVisual->red_mask == 0xff0000 && windowVisual->green_mask == 0xff00
                          && windowVisual->blue_mask == 0xff;
    if (!bgrWords || (attributes.depth != 24 && attributes.depth != 32) || !hostIsLittleEndian())
        return false;

    display = x11Display;
    window = x11Window;
    visual = attributes.visual;
    depth = attributes.depth;
    gc = XCreateGC(display, window, 0, nullptr);
    readback.start();
    return true;
}

bool SharedMemoryPresenter::present(int width, int height, const PresentedFrame& frame)
{
    if (!active() || width <= 0 || height <= 0)
        return false;
    // A failure here leaves image null, so a later present would try to make it afresh.
    if (!image || image->width != width || image->height != height) {
        freeImage();
        if (!makeImage(width, height))
            return false;
    } else if (putPending) {
        // The server copies a put when it reaches it; the image is written again only after.
        XSync(display, False);
    }
    // The rows are spaced by the image's own bytes_per_line, the same stride the segment was sized
    // with.
    readback.read(frame, width, height, reinterpret_cast<std::uint8_t*>(image->data),
                  static_cast<std::size_t>(image->bytes_per_line));
    // The last argument asks for no completion event; the sync before the next write does that
    // job.
    XShmPutImage(display, window, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width),
                 static_cast<unsigned>(height), False);
    // Sends the request now instead of leaving it in Xlib's buffer.
    XFlush(display);
    putPending = true;
    return true;
}

void SharedMemoryPresenter::stop()
{
    if (!display)
        return;
    freeImage();
    if (gc)
        XFreeGC(display, gc);
    gc = nullptr;
    display = nullptr;
    window = 0;
    visual = nullptr;
    readback = FrameReadback();
}

// Creates image, segment, mapping and server attachment in turn, each failure undoing the steps
// before it. The image refers to the segment member, which must therefore stay in place as long as
// the image does.
bool SharedMemoryPresenter::makeImage(int width, int height)
{
    segment = {};
    image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment,
                            static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image)
        return false;
    // A window of depth 24 does not by itself promise 32 bits per stored pixel, so the image's
    // real layout is checked.
    if (image->bits_per_pixel != 32 || image->byte_order != LSBFirst) {
        XDestroyImage(image);
        image = nullptr;
        return false;
    }
    // At 1920x1080 a row takes 7680 bytes and the segment 7680 * 1080 = 8294400.
    const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height);
    segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment.shmid < 0) {
        XDestroyImage(image);
        image = nullptr;
        return false;
    }
    segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    if (segment.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(segment.shmid, IPC_RMID, nullptr);
        XDestroyImage(image);
        image = nullptr;
        return false;
    }
    image->data = segment.shmaddr;
    segment.readOnly = False;

    attachRefused = false;
    XErrorHandler previous = XSetErrorHandler(noteAttachRefused);
    const bool attached = XShmAttach(display, &segment) != 0;
    // XShmAttach only queues the request. The sync makes a refusal arrive while the temporary
    // handler is still set.
    XSync(display, False);
    XSetErrorHandler(previous);
    // Once both sides are attached the segment goes when the last of them lets go, also when
    // the game ends without cleaning up.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached || attachRefused) {
        shmdt(segment.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        image = nullptr;
        return false;
    }
    putPending = false;
    return true;
}

void SharedMemoryPresenter::freeImage()
{
    if (!image)
        return;
    XShmDetach(display, &segment);
    // The server handles requests in order, so after this sync it has finished any put and
    // detached, and the memory can be unmapped.
    XSync(display, False);
    shmdt(segment.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    image = nullptr;
    putPending = false;
}

} // namespace verda
