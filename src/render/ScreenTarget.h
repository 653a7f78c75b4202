#pragma once

#include "render/FBO.h"

namespace verda {

// Where the window's picture is drawn: the window's own surface, or a texture of the window's
// size for a platform that reads every frame back anyway (software rendering presenting
// through shared memory draws into a texture for less than into the window).
class ScreenTarget {
public:
    // The window's size, which its picture has.
    void setSize(int width, int height);
    int width() const { return windowWidth; }
    int height() const { return windowHeight; }

    // Whether the picture is to go into a texture; build or release makes it so.
    void chooseTexture(bool enabled) { texturePicked = enabled; }
    bool inTexture() const { return texturePicked; }
    // Builds the texture when the picture goes into one; back to the window's own surface if
    // the texture cannot be drawn into.
    void build();
    void releaseTexture() { texture.release(); }

    // The framebuffer that holds the picture: 0, the window's own, unless it is a texture.
    unsigned int framebuffer() const { return texturePicked ? texture.framebuffer : 0; }
    // Makes the picture the drawing target (the viewport is left as it is).
    void bind() const;

private:
    int windowWidth = 0;
    int windowHeight = 0;
    bool texturePicked = false;
    FBO texture;
};

} // namespace verda
