#pragma once

#include "render/RenderResource.h"

namespace verda {

// A 2D RGBA texture, linear filtering, clamped at the edges, no mipmaps.
class Texture : public RenderResource {
public:
    Texture() = default;
    ~Texture() override;
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;

    // Uploads tightly packed RGBA8 pixels, first row first; the texture stays bound.
    void upload(const unsigned char* pixels, int width, int height);
    void release() override;
    void forget() override;

    unsigned int id = 0; // GL name, 0 = none
};

} // namespace verda
