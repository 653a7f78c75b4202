#pragma once

#include "render/RenderResource.h"

namespace verda {

// An off-screen render target: one 8-bit RGBA colour texture (stored BGRA where the context
// offers it), no depth or stencil.
class FBO : public RenderResource {
public:
    FBO() = default;
    ~FBO() override;
    FBO(FBO&& other) noexcept;
    FBO& operator=(FBO&& other) noexcept;

    // (Re)creates the colour storage at the given size; true when the target is complete.
    // Names are generated only while they are 0, so a second call re-specifies the storage.
    // A BGRA target the driver cannot render into is built again as RGBA, and every later
    // target is RGBA from the start.
    bool create(int targetWidth, int targetHeight);
    // Whether targets built from now on may be stored BGRA where the context offers it (the
    // default); tests turn it off to draw through RGBA targets as such a driver would.
    static void allowBGRA(bool allowed);
    // Makes this the drawing target with a viewport of its whole size.
    void bindForDrawing() const;
    void release() override;
    void forget() override;

    int width = 0;
    int height = 0;
    unsigned int texture = 0;     // colour attachment
    unsigned int framebuffer = 0;

private:
    bool build(unsigned int format);
};

} // namespace verda
