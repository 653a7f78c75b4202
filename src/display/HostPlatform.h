#pragma once

#include "display/PresentedFrame.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace verda {

struct WindowEvent;

// Everything the host window needs of the machine: one window, a graphics context on it, the
// window's events, time and diagnostics. The game's logic reaches the window system only
// through this, so that it runs unchanged over a fake in tests.
class HostPlatform {
public:
    virtual ~HostPlatform() = default;

    // Opens the window (covering the primary screen unless setFullScreen said otherwise),
    // titled and classed with the name.
    virtual bool createWindow(const std::string& name) = 0;
    // Undoes createWindow, whatever part of it succeeded; safe to call twice.
    virtual void destroyWindow() = 0;
    // Display, config, surface and context, made current. A failure writes its own line.
    virtual bool initGraphics() = 0;
    // Undoes initGraphics, whatever part of it succeeded; safe to call twice.
    virtual void releaseGraphics() = 0;
    // When the window system goes away under the game (the X server ends) nothing can be torn
    // down through it any more: the platform then runs lastWords and ends the process with
    // exit code 0.
    virtual void onConnectionLost(std::function<void()> lastWords) = 0;
    // Shows the frame just drawn (see PresentedFrame; a size of 0 is the window's); false
    // when the context can no longer present. A framebuffer other than 0, or a frame smaller
    // than the window, is shown only by a platform that reads frames back.
    virtual bool present(const PresentedFrame& frame) = 0;
    // Whether present reads each frame back from memory (software rendering presenting
    // through shared memory), so that the frame may as well be drawn into a texture.
    virtual bool readsFramesBack() const = 0;
    // The window's drawable size in pixels.
    virtual void clientSize(int& width, int& height) const = 0;
    // Takes the next waiting window event; false when none is left (it never waits).
    virtual bool nextEvent(WindowEvent& event) = 0;
    // Sleeps until a window event, or a request to close, is waiting, or for at most the given
    // milliseconds (the game waits so while its window is out of sight).
    virtual void waitForEvent(int timeoutMilliseconds) = 0;
    // Full screen on the primary monitor, or a window the player can move and resize. Before
    // createWindow it decides how the window opens; afterwards the window switches, and its
    // new size arrives as an event.
    virtual void setFullScreen(bool fullScreen) = 0;
    // Brings the window to the front with the keyboard focus.
    virtual void raiseWindow() = 0;

    // Milliseconds since the program started; wraps at 32 bits.
    virtual uint32_t milliseconds() const = 0;
    virtual void sleep(int milliseconds) = 0;
    // One line of diagnostics, for whoever watches the game's output.
    virtual void writeLine(const char* line) = 0;
};

// The platform of this machine: an X11 window with EGL and XInput2 touch.
std::unique_ptr<HostPlatform> createHostPlatform();

} // namespace verda
