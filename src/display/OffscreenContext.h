#pragma once

namespace verda {

// An OpenGL ES 2 context without a window, for tests and tools: an EGL pbuffer of the given
// size on Mesa's surfaceless platform (no display server needed), falling back to the
// default EGL display. The pbuffer is the default framebuffer; glReadPixels reads it.
class OffscreenContext {
public:
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // True when the context was created and is current on this thread.
    bool ok() const { return context != nullptr; }
    int width() const { return surfaceWidth; }
    int height() const { return surfaceHeight; }
    void makeCurrent();

private:
    void* display = nullptr; // EGLDisplay
    void* surface = nullptr; // EGLSurface
    void* context = nullptr; // EGLContext
    int surfaceWidth;
    int surfaceHeight;
};

} // namespace verda
