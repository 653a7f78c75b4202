#pragma once

#include "core/Vec2.h"

#include <array>

namespace verda {

class FBO;
class World;

// The process-wide renderer: programs, render targets, shared geometry, fonts and the frame
// chain every chapter draws through. Created on first use; GPU work starts at init().
class Render {
public:
    static Render& instance();
    static bool exists();
    // Releases every GPU resource and frees the renderer; the context must still be current.
    static void destroyInstance();

    // Builds every GPU resource for a drawing size, behind the loading animation.
    void init(int width, int height);
    // Starts a chapter's frame: the scene target is bound with additive blending.
    void beginFrame(Vec2 camera, int dt);
    // Finishes the frame through blur, background, foreground star and composite, to the
    // screen (target null) or into a render target. forestar: red, green, blue, size.
    void endFrame(FBO* target, const std::array<float, 4>& forestar);
    // Darkens the whole frame with black at the given opacity.
    void drawFade(float alpha);
    // The world chapter's whole frame, to the screen (target null) or into a render target.
    void drawWorld(World& world, FBO* target, int dt);

    int width() const { return drawWidth; }
    int height() const { return drawHeight; }

private:
    Render() = default;

    int drawWidth = 0;
    int drawHeight = 0;
};

} // namespace verda
