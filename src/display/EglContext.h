#pragma once

#include "display/SharedMemoryPresenter.h"

#include <EGL/egl.h>
#include <X11/Xlib.h>

#include <functional>

namespace verda {

// The OpenGL ES 2.0 context of the game window, through EGL on the X11 platform.
class EglContext {
public:
    using Report = std::function<void(const char*)>;

    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Display, config, window surface and context, made current on this thread. On failure
    // reports which step failed and returns false; what was made stays for release().
    bool init(Display* x11Display, Window window, const Report& report);
    // Destroys the surface and the context, unbinds and terminates the display; safe to call
    // twice and after a partial init.
    void release();
    // Presents the frame; false when EGL could not. A software renderer's frames go through
    // shared memory where the X server allows it (see SharedMemoryPresenter), read from the
    // given framebuffer (0: the window's own) and brought to the window's size; EGL's
    // own swap shows only the window's own.
    bool swapBuffers(const PresentedFrame& frame = {});
    bool presentsThroughSharedMemory() const { return sharedMemory.active(); }

private:
    EGLDisplay platformDisplay(Display* x11Display) const;
    EGLConfig chooseConfig(Display* x11Display, Window window) const;

    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
    SharedMemoryPresenter sharedMemory;
};

} // namespace verda
