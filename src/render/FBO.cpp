#include "render/FBO.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <utility>

namespace verda {

namespace {

bool bgraAllowed = true;

// The colour format of the targets: BGRA where the context offers it. Software rendering
// (Mesa's llvmpipe) blends into and writes BGRA, its native order, on its fast path and RGBA
// not, and a frame's every pass writes a target (docs/rendering.md, "The fast path"; the
// figures in docs/performance.md, "What a pass costs").
GLenum targetFormat()
{
    if (!bgraAllowed)
        return GL_RGBA;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const bool bgra = extensions && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888");
    return bgra ? GL_BGRA_EXT : GL_RGBA;
}

} // namespace

FBO::~FBO()
{
    FBO::release();
}

FBO::FBO(FBO&& other) noexcept
    : RenderResource(std::move(other)), width(other.width), height(other.height),
      texture(other.texture), framebuffer(other.framebuffer)
{
    other.texture = 0;
    other.framebuffer = 0;
}

FBO& FBO::operator=(FBO&& other) noexcept
{
    if (this != &other) {
        release();
        width = other.width;
        height = other.height;
        texture = other.texture;
        framebuffer = other.framebuffer;
        other.texture = 0;
        other.framebuffer = 0;
    }
    return *this;
}

void FBO::allowBGRA(bool allowed)
{
    bgraAllowed = allowed;
}

bool FBO::create(int targetWidth, int targetHeight)
{
    if (texture == 0)
        glGenTextures(1, &texture);
    if (texture == 0)
        return false;
    if (framebuffer == 0)
        glGenFramebuffers(1, &framebuffer);
    if (framebuffer == 0)
        return false;
    width = targetWidth;
    height = targetHeight;
    const GLenum format = targetFormat();
    if (build(format))
        return true;
    // A driver may offer BGRA textures without rendering into them: when RGBA works where BGRA
    // did not, RGBA from now on. (A size no target can have fails in both.)
    if (format == GL_RGBA || !build(GL_RGBA))
        return false;
    bgraAllowed = false;
    return true;
}

bool FBO::build(unsigned int format)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                 GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return status == GL_FRAMEBUFFER_COMPLETE;
}

void FBO::bindForDrawing() const
{
    if (framebuffer != 0)
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

void FBO::release()
{
    if (texture != 0) {
        glDeleteTextures(1, &texture);
        texture = 0;
    }
    if (framebuffer != 0) {
        glDeleteFramebuffers(1, &framebuffer);
        framebuffer = 0;
    }
}

void FBO::forget()
{
    texture = 0;
    framebuffer = 0;
}

} // namespace verda
