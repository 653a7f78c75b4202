#include "display/EglContext.h"

#include "display/ExtensionList.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace verda {

namespace {

// Mesa's renderers that draw on the CPU; their frames are in ordinary memory.
bool rendersInSoftware()
{
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
}

} // namespace

EglContext::~EglContext()
{
    release();
}

// The X11 platform display where EGL offers platform displays; the default display otherwise.
EGLDisplay EglContext::platformDisplay(Display* x11Display) const
{
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    const bool x11Platform = listsExtension(clientExtensions, "EGL_KHR_platform_x11")
                             || listsExtension(clientExtensions, "EGL_EXT_platform_x11");
    if (x11Platform && listsExtension(clientExtensions, "EGL_EXT_platform_base")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay)
            return getPlatformDisplay(EGL_PLATFORM_X11_KHR, x11Display, nullptr);
    }
    return eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(x11Display));
}

// The first config with the game's sizes, preferring one whose visual is the window's own (a
// window surface needs its visual to match the config's). The game draws no depth or stencil,
// so the window has neither: with them Mesa's software renderer leaves its fast path for every
// pass into the window (docs/rendering.md, "The fast path").
EGLConfig EglContext::chooseConfig(Display* x11Display, Window window) const
{
    const EGLint attributes[] = {
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 0, EGL_STENCIL_SIZE, 0,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_WINDOW_BIT,
        EGL_NONE};
    EGLConfig configs[64];
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, configs, 64, &count) || count < 1)
        return nullptr;

    XWindowAttributes windowAttributes{};
    if (XGetWindowAttributes(x11Display, window, &windowAttributes) && windowAttributes.visual) {
        const VisualID windowVisual = XVisualIDFromVisual(windowAttributes.visual);
        for (EGLint i = 0; i < count; ++i) {
            EGLint visual = 0;
            if (eglGetConfigAttrib(display, configs[i], EGL_NATIVE_VISUAL_ID, &visual)
                && static_cast<VisualID>(visual) == windowVisual)
                return configs[i];
        }
    }
    return configs[0];
}

bool EglContext::init(Display* x11Display, Window window, const Report& report)
{
    display = platformDisplay(x11Display);
    if (display == EGL_NO_DISPLAY) {
        report("Failed to get requested EGL display");
        return false;
    }
    if (!eglInitialize(display, nullptr, nullptr)) {
        report("Failed to initialize EGL");
        return false;
    }
    EGLConfig config = chooseConfig(x11Display, window);
    if (!config) {
        report("Failed to choose first EGLConfig");
        return false;
    }
    surface = eglCreateWindowSurface(display, config, static_cast<EGLNativeWindowType>(window), nullptr);
    if (surface == EGL_NO_SURFACE) {
        report("Failed to create EGL fullscreen surface");
        return false;
    }
    if (eglGetError() != EGL_SUCCESS) {
        report("eglGetError has reported an error");
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        report("Failed to create EGL context");
        return false;
    }
    if (!eglMakeCurrent(display, surface, surface, context)) {
        report("Failed to make EGLSurface current");
        return false;
    }
    if (rendersInSoftware())
        sharedMemory.start(x11Display, window);
    return true;
}

void EglContext::release()
{
    if (display == EGL_NO_DISPLAY)
        return;
    sharedMemory.stop();
    if (surface != EGL_NO_SURFACE) {
        eglDestroySurface(display, surface);
        surface = EGL_NO_SURFACE;
    }
    if (context != EGL_NO_CONTEXT) {
        eglDestroyContext(display, context);
        context = EGL_NO_CONTEXT;
    }
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglTerminate(display);
    display = EGL_NO_DISPLAY;
}

bool EglContext::swapBuffers(const PresentedFrame& frame)
{
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE)
        return false;
    if (sharedMemory.active()) {
        EGLint width = 0;
        EGLint height = 0;
        eglQuerySurface(display, surface, EGL_WIDTH, &width);
        eglQuerySurface(display, surface, EGL_HEIGHT, &height);
        if (sharedMemory.present(width, height, frame))
            return true;
        // The server would not share memory after all: back to EGL's own way, for good.
        sharedMemory.stop();
    }
    return eglSwapBuffers(display, surface) == EGL_TRUE;
}

} // namespace verda
