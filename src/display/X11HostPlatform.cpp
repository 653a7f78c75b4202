/*
 * Forwards the platform calls to an X11 window, its event source and an EGL context, which share
 * one X connection. createWindow must succeed before initGraphics can; events are then pulled
 * through nextEvent, and waitForEvent sleeps until there may be more. Teardown runs the other way:
 * context, event source, then window and connection.
 */
#include "display/X11HostPlatform.h"

#include "display/WindowEvent.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/TerminationSignals.h"

namespace verda {

std::unique_ptr<HostPlatform> createHostPlatform()
{
    return std::make_unique<X11HostPlatform>();
}

X11HostPlatform::~X11HostPlatform()
{
    // The context goes before the connection it was made on.
    releaseGraphics();
    destroyWindow();
}

bool X11HostPlatform::createWindow(const std::string& name)
{
    if (!window.create(name))
        return false;
    watchTerminationSignals();
    events = std::make_unique<X11EventSource>(window.display(), window.window());
    return true;
}

void X11HostPlatform::destroyWindow()
{
    // The source keeps the raw display pointer, so it goes before the connection is closed.
    events.reset();
    window.destroy();
}

bool X11HostPlatform::initGraphics()
{
    if (!window.display())
        return false;
    return graphics.init(window.display(), window.window(), [this](const char* line) { writeLine(line); });
}

void X11HostPlatform::releaseGraphics()
{
    graphics.release();
}

void X11HostPlatform::onConnectionLost(std::function<void()> lastWords)
{
    X11Window::onConnectionLost(std::move(lastWords));
}

bool X11HostPlatform::present(const PresentedFrame& frame)
{
    return graphics.swapBuffers(frame);
}

bool X11HostPlatform::readsFramesBack() const
{
    return graphics.presentsThroughSharedMemory();
}

void X11HostPlatform::clientSize(int& width, int& height) const
{
    window.size(width, height);
}

bool X11HostPlatform::nextEvent(WindowEvent& event)
{
    // A termination request overtakes queued window events and reaches the caller as Close, even
    // with no window open.
    if (takeTerminationRequest()) {
        event = WindowEvent::of(WindowEvent::Kind::Close);
        return true;
    }
    // Before createWindow and after destroyWindow there is no source, and the answer is false.
    return events && events->next(event);
}

void X11HostPlatform::waitForEvent(int timeoutMilliseconds)
{
    // With no source this returns at once instead of sleeping out the timeout.
    if (events)
        events->waitForEvent(terminationWakeDescriptor(), timeoutMilliseconds);
}

void X11HostPlatform::setFullScreen(bool fullScreen)
{
    window.setFullScreen(fullScreen);
}

void X11HostPlatform::raiseWindow()
{
    window.raise();
}

uint32_t X11HostPlatform::milliseconds() const
{
    return millisecondsSinceStart();
}

void X11HostPlatform::sleep(int milliseconds)
{
    sleepMilliseconds(milliseconds);
}

void X11HostPlatform::writeLine(const char* line)
{
    debugOutput(line);
}

} // namespace verda
