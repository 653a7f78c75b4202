/*
 * Fetches a finished frame with glReadPixels and delivers it in the window's layout by the
 * shortest route the context allows. start() settles which pixel and row orders GL can give, and
 * read() picks its path from that: straight into the window, or through bottomUp, where channels
 * are swapped if need be and rows are then either flipped by copying or handed to the scaler.
 */
#include "display/FrameReadback.h"

#include "display/ExtensionList.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <utility>

namespace verda {

void FrameReadback::start()
{
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    readsBgra = listsExtension(extensions, "GL_EXT_read_format_bgra");
    // Counts only together with BGRA, because the direct path in read() has no step that swaps
    // channels.
    readsTopRowFirst = readsBgra && listsExtension(extensions, "GL_ANGLE_pack_reverse_row_order");
}

void FrameReadback::readPixels(unsigned int framebuffer, int width, int height, void* into, bool topRowFirst)
{
    GLint boundFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
    // The caller's framebuffer binding is put back afterwards, so reading a frame leaves the GL
    // state drawing relies on unchanged.
    const bool rebind = static_cast<unsigned int>(boundFramebuffer) != framebuffer;
    if (rebind)
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (topRowFirst)
        glPixelStorei(GL_PACK_REVERSE_ROW_ORDER_ANGLE, GL_TRUE);
    glReadPixels(0, 0, width, height, readsBgra ? GL_BGRA_EXT : GL_RGBA, GL_UNSIGNED_BYTE, into);
    if (topRowFirst)
        glPixelStorei(GL_PACK_REVERSE_ROW_ORDER_ANGLE, GL_FALSE);
    if (rebind)
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(boundFramebuffer));
}

void FrameReadback::read(const PresentedFrame& frame, int width, int height, std::uint8_t* window, std::size_t stride)
{
    const int frameWidth = frame.width > 0 ? frame.width : width;
    const int frameHeight = frame.height > 0 ? frame.height : height;
    const bool sameSize = frameWidth == width && frameHeight == height;
    const bool underlaid = frame.underlay.width > 0 && frame.underlay.height > 0;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // Where GL can hand the rows over top row first in the window's byte order, a frame of
    // the window's size goes straight into it: no copy on the way.
    if (sameSize && !underlaid && readsTopRowFirst && stride == rowBytes) {
        // GL writes rows without padding here, hence the stride condition: with a wider stride
        // every row after the first would land too early.
        readPixels(frame.framebuffer, width, height, window, true);
        return;
    }
    bottomUp.resize(static_cast<std::size_t>(frameWidth) * static_cast<std::size_t>(frameHeight) * 4);
    readPixels(frame.framebuffer, frameWidth, frameHeight, bottomUp.data(), false);
    PackedPicture background;
    if (underlaid) {
        underlayBottomUp.resize(static_cast<std::size_t>(frame.underlay.width)
                                * static_cast<std::size_t>(frame.underlay.height) * 4);
        readPixels(frame.underlay.framebuffer, frame.underlay.width, frame.underlay.height, underlayBottomUp.data(),
                   false);
        background = {underlayBottomUp.data(), frame.underlay.width, frame.underlay.height};
    }
    // Both pictures are swapped, since layUnder needs them in the same channel order. The swap is
    // done in place, so background.pixels stays valid, and alpha keeps its fourth byte.
    if (!readsBgra) {
        const auto swapRedAndBlue = [](std::vector<std::uint8_t>& picture) {
            for (std::size_t i = 0; i + 3 < picture.size(); i += 4)
                std::swap(picture[i], picture[i + 2]);
        };
        swapRedAndBlue(bottomUp);
        if (underlaid)
            swapRedAndBlue(underlayBottomUp);
    }
    // A frame of the window's size still goes through the scaler when it has an underlay, as the
    // background is laid under it there.
    if (!sameSize || underlaid) {
        scaler.scale(bottomUp.data(), frameWidth, frameHeight, window, width, height, stride, background);
        return;
    }
    // Flips the picture: with a height of 600, window row 0 comes from row 599 of bottomUp.
    for (int row = 0; row < height; ++row)
        std::memcpy(window + static_cast<std::size_t>(row) * stride,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes, rowBytes);
}

} // namespace verda
