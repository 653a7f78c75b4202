/*
 * Holds the size of the picture and builds or binds its target; setSize and chooseTexture come
 * before build, which reads both.
 */
#include "render/ScreenTarget.h"

#include <GLES2/gl2.h>

namespace verda {

void ScreenTarget::setSize(int width, int height)
{
    windowWidth = width;
    windowHeight = height;
}

void ScreenTarget::build()
{
    if (!texturePicked)
        return;
    if (!texture.create(windowWidth, windowHeight)) {
        texture.release();
        // From here framebuffer() returns 0, so bind() selects the window's surface.
        texturePicked = false;
    }
}

void ScreenTarget::bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
}

} // namespace verda
