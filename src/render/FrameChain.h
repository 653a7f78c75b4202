#pragma once

#include "core/Mat4.h"
#include "display/PresentedFrame.h"
#include "render/Texture.h"

#include <array>

namespace verda {

class AnimationClocks;
class BackgroundStars;
class FBO;
class FrameProfile;
class FrameTargets;
class ScreenTarget;
class ShaderLibrary;
class WorldView;

// The passes every frame goes through. beginFrame binds the oversized scene target with
// additive blending; the chapter draws; endFrame takes the scene's bloom, lays the scene over
// the animated noise background and the starfield, adds the optional foreground star and
// composites to the screen or a target, or, on software rendering, leaves the scene and its
// background for the present to lay together and bring to the window's size (frameToPresent).
// What is drawn after endFrame blends its alpha as premultiplied "over" (blendOver), so the
// background the present lays under the scene shows through it as it would through a finished
// frame. Overlays composite over the frozen snapshot with endOverlayFrame.
class FrameChain {
public:
    FrameChain(ShaderLibrary& programs, FrameTargets& targets, const ScreenTarget& screen, const WorldView& view,
               AnimationClocks& clocks, const BackgroundStars& stars, FrameProfile& profile)
        : programs(programs), targets(targets), screen(screen), view(view), clocks(clocks), stars(stars),
          profile(profile)
    {
    }

    // Uploads what the chain itself reads: the transparent texture the composite takes when
    // there is no foreground star.
    void setUp();
    // The targets were made anew: what they kept (the foreground star's layers, the softened
    // snapshot, the noise) is drawn again.
    void targetsRenewed();

    // One frame of the loading animation at the clock's moment, into the window's picture.
    void drawLoadingFrame(float loadingClock);

    // Starts a chapter's frame: advances the clocks, refreshes the noise every second frame,
    // binds the scene target, clears it and turns on additive blending.
    void beginFrame(int dt);
    // Finishes the frame to the screen (target null) or into a render target.
    // forestar: the level's foreground star, red, green, blue and size (0 = none).
    void endFrame(const FBO* target, const std::array<float, 4>& forestar);
    // Starts an overlay's frame: a cleared scene with additive blending, the clocks standing.
    void beginOverlayFrame();
    // Blooms what the overlay drew and composites it over the snapshot, tinted.
    void endOverlayFrame(const std::array<float, 4>& tint);

    // What the last frame left for the present. Drawn into a texture at a scale step whose
    // scene is smaller than the window, a world or menu frame ends with its scene (the
    // background laid under it) as the frame, and the present magnifies it while it reads it
    // back: drawing after endFrame (the drag feedback, the tutorial's hints) goes into it.
    // Otherwise the window's picture, at the window's size.
    PresentedFrame frameToPresent() const;

private:
    // How a world or menu frame reaches its output.
    enum class CompositePath {
        // Software rendering presenting a frame it reads back: the scene is the frame, its
        // background apart.
        SceneLeftForThePresent,
        // The scene smaller than the output: the background goes under it in its own target.
        BackgroundUnderScene,
        // The scene as large as the output or larger: both are laid on the output.
        SceneOverBackground,
    };
    CompositePath compositePath(const FBO* target) const;
    void leaveSceneForThePresent(const std::array<float, 4>& forestar);
    void compositeBackgroundUnderScene(const FBO* target, const std::array<float, 4>& forestar);
    void compositeSceneOverBackground(const FBO* target, const std::array<float, 4>& forestar);

    void renderNoise();
    void bloomScene();
    // Draws the foreground star's layers unless those drawn last still hold.
    void drawForegroundStar(const std::array<float, 4>& forestar);
    // Joins at half size what lies behind the scene: the nebula, the foreground star's far
    // light, the bloom and the stars.
    void buildBackground(bool foregroundStar);
    // Binds the output (the target, or the window's picture at its size) and the composite's
    // textures.
    void bindOutput(const FBO* target, bool foregroundStar) const;
    // Draws the sharp scene onto the bound output with the blending set.
    void drawSceneOnOutput() const;
    // Unbinds the composite's textures and leaves the state the drawing after a frame expects.
    void finishComposite(const FBO* target);
    void softenSnapshot();
    // Copies a texture over the whole bound target with the given blend factors (GL enums);
    // blending is off again after it.
    void copyBlended(unsigned int texture, unsigned int sourceFactor, unsigned int destinationFactor) const;
    // Lays the foreground star's near part over the bound scene target, if there is a star.
    void layForegroundStarOverScene(const std::array<float, 4>& forestar);
    // Limits drawing to the box of the output where the foreground star's near part shows;
    // false (scissor off) when none of it is on the output.
    bool scissorToForegroundStar(float size, const FBO* target) const;

    ShaderLibrary& programs;
    FrameTargets& targets;
    const ScreenTarget& screen;
    const WorldView& view;
    AnimationClocks& clocks;
    const BackgroundStars& stars;
    FrameProfile& profile;

    // A transparent pixel: the foreground star's layer when there is none.
    Texture clearTexture;
    // The last frame ended with the scene as the frame (see frameToPresent).
    bool sceneIsFrame = false;
    // The softened snapshot shows the snapshot drawn last.
    bool snapshotSoftened = false;
    // What the foreground star's layers show: its view, the star and its phase.
    bool foregroundValid = false;
    Mat4 foregroundView = Mat4::identity();
    std::array<float, 4> foregroundStarDrawn = {};
    float foregroundPhase = 0.0f;
};

} // namespace verda
