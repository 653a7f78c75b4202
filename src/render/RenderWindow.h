#pragma once

namespace verda {

// The window the renderer's frames go to, as far as the renderer needs it; the host window
// implements it and attaches itself to the renderer.
class RenderWindow {
public:
    virtual ~RenderWindow() = default;

    // Whether the window reads every frame back from memory (software rendering presenting
    // through shared memory), so that the frame may as well be drawn into a texture.
    virtual bool readsFramesBack() const = 0;
    // Shows a frame drawn outside the main loop (the loading animation) at once.
    virtual void showFrameNow() = 0;
};

} // namespace verda
