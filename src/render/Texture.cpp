/*
 * Owns one GL texture name: upload creates it on first use and refills it afterwards, release
 * deletes it, and forget drops it without calling GL. Moving hands the name over and zeroes the
 * source.
 */
#include "render/Texture.h"

#include <GLES2/gl2.h>

#include <utility>

namespace verda {

Texture::~Texture()
{
    Texture::release();
}

Texture::Texture(Texture&& other) noexcept : RenderResource(std::move(other)), id(other.id)
{
    other.id = 0;
}

Texture& Texture::operator=(Texture&& other) noexcept
{
    if (this != &other) {
        release();
        id = other.id;
        other.id = 0;
    }
    return *this;
}

void Texture::upload(const unsigned char* pixels, int width, int height)
{
    if (id == 0)
        glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    countUpload(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // GL's default minifying filter expects mipmaps; without this line the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::release()
{
    if (id != 0) {
        glDeleteTextures(1, &id);
        id = 0;
    }
}

void Texture::forget()
{
    id = 0;
}

} // namespace verda
