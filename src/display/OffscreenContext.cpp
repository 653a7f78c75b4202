/*
 * Builds an EGL display, pbuffer and OpenGL ES 2 context in that order and makes the context
 * current on the constructing thread. Each step that fails ends the construction early, leaving
 * the later members null, and the destructor frees just what was reached.
 */
#include "display/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace verda {

namespace {

// Returns a display that is already initialised, or EGL_NO_DISPLAY when neither way works. A
// surfaceless display that fails to initialise still leads on to the default one.
EGLDisplay openDisplay()
{
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // The extension string is null where EGL has no client extensions. It has to be tested as well
    // as the pointer, because eglGetProcAddress may return an address for a function that isn't
    // supported.
    if (extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless") && getPlatformDisplay) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
            return display;
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
        return display;
    return EGL_NO_DISPLAY;
}

} // namespace

OffscreenContext::OffscreenContext(int width, int height) : surfaceWidth(width), surfaceHeight(height)
{
    EGLDisplay eglDisplay = openDisplay();
    if (eglDisplay == EGL_NO_DISPLAY)
        return;
    display = eglDisplay;
    eglBindAPI(EGL_OPENGL_ES_API);

    // The surface type must be named: left out, EGL looks for configs that can draw to windows.
    const EGLint configAttributes[] = {
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, with a count of 0.
    if (!eglChooseConfig(eglDisplay, configAttributes, &config, 1, &count) || count < 1)
        return;

    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface eglSurface = eglCreatePbufferSurface(eglDisplay, config, surfaceAttributes);
    if (eglSurface == EGL_NO_SURFACE)
        return;
    surface = eglSurface;

    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext eglContext = eglCreateContext(eglDisplay, config, EGL_NO_CONTEXT, contextAttributes);
    if (eglContext == EGL_NO_CONTEXT)
        return;
    // The context is stored only once it is current, since ok() tests that member alone. The
    // surface made before it stays for the destructor.
    if (!eglMakeCurrent(eglDisplay, eglSurface, eglSurface, eglContext)) {
        eglDestroyContext(eglDisplay, eglContext);
        return;
    }
    context = eglContext;
}

OffscreenContext::~OffscreenContext()
{
    if (!display)
        return;
    // EGL puts off destroying a context or surface while it is current, so both are released from
    // this thread first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context)
        eglDestroyContext(display, context);
    if (surface)
        eglDestroySurface(display, surface);
    // The display stays initialised: EGL keeps one per process and others may share it.
}

void OffscreenContext::makeCurrent()
{
    if (context)
        eglMakeCurrent(display, surface, surface, context);
}

} // namespace verda
