#pragma once

#include "display/EglContext.h"
#include "display/HostPlatform.h"
#include "display/X11EventSource.h"
#include "display/X11Window.h"

#include <memory>

namespace verda {

// The game's platform on Linux: an X11 window, EGL on it, X and XInput2 events, the monotonic
// clock and standard error for diagnostics.
class X11HostPlatform : public HostPlatform {
public:
    ~X11HostPlatform() override;

    bool createWindow(const std::string& name) override;
    void destroyWindow() override;
    bool initGraphics() override;
    void releaseGraphics() override;
    void onConnectionLost(std::function<void()> lastWords) override;
    bool present(const PresentedFrame& frame) override;
    bool readsFramesBack() const override;
    void clientSize(int& width, int& height) const override;
    bool nextEvent(WindowEvent& event) override;
    void waitForEvent(int timeoutMilliseconds) override;
    void setFullScreen(bool fullScreen) override;
    void raiseWindow() override;
    uint32_t milliseconds() const override;
    void sleep(int milliseconds) override;
    void writeLine(const char* line) override;

private:
    X11Window window;
    std::unique_ptr<X11EventSource> events;
    EglContext graphics;
};

} // namespace verda
