#pragma once

#include "core/Mat4.h"
#include "core/Vec2.h"
#include "display/PresentedFrame.h"
#include "render/AnimationClocks.h"
#include "render/BackgroundStars.h"
#include "render/Font.h"
#include "render/FrameChain.h"
#include "render/FrameProfile.h"
#include "render/FrameTargets.h"
#include "render/MenuLayer.h"
#include "render/MenuMask.h"
#include "render/RenderScaleGovernor.h"
#include "render/ScreenTarget.h"
#include "render/ShaderLibrary.h"
#include "render/SharedGeometry.h"
#include "render/TextLayout.h"
#include "render/Texture.h"
#include "render/WorldView.h"
#include "render/WorldScene.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace verda {

class Planet;
class RenderWindow;

// The process-wide renderer: it composes the shader library, the frame chain and its targets,
// the window's picture, the world view, the animation clocks, the shared geometry, the
// background stars, the generated glow, the fonts and the title screen's cached layers, and
// offers the operations chapters and controls draw with. Created on first use (no GL call);
// init() builds the GPU side. Every frame goes through the frame chain (FrameChain).
//
// Main thread only.
class Render {
public:
    static Render& instance();
    static bool exists();
    // Releases every GPU resource and frees the renderer; the context must still be current.
    static void destroyInstance();

    // The window frames go to: whether it reads them back, and where a loading frame is shown
    // at once. None until the host window attaches itself (tests and tools draw offscreen).
    void attachWindow(RenderWindow* window) { attachedWindow = window; }
    RenderWindow* window() const { return attachedWindow; }
    // Whether init has built the GPU side; until then nothing is drawn.
    bool ready() const { return initialized; }

    // Builds every GPU resource for a drawing size behind the loading animation. Run again
    // (after the graphics context was re-created, or for a new size) it first releases every
    // live resource, so all GL names are fresh in the current context; meshes re-upload in full
    // when they find their buffer without a name.
    void init(int width, int height);
    // A new size in the same context (the window resized, or switched between full screen and
    // a window): the window's picture, the view's aspect, the targets and the fonts follow;
    // the programs, the shared geometry and the textures that do not depend on the size stay,
    // and so does the snapshot with its picture until the world draws it again
    // (snapshotForDrawing).
    void resize(int width, int height);
    // One frame of the loading animation, presented at once when there is a window.
    void drawLoadingFrame();
    int width() const { return screen.width(); }
    int height() const { return screen.height(); }

    // The window's picture drawn into a texture of the window's size instead of the window's
    // own surface, for a platform that reads every frame back anyway (software rendering
    // presenting through shared memory): software rendering draws into a texture for less.
    // At start-up it follows the host window's platform; a change takes effect at once and is
    // made between frames.
    void drawScreenIntoTexture(bool enabled);
    // The framebuffer that holds the window's picture: 0, the window's own, unless it is
    // drawn into a texture.
    unsigned int screenFramebuffer() const { return screen.framebuffer(); }
    // What the last frame left for the present (FrameChain::frameToPresent).
    PresentedFrame frameToPresent() const { return chain.frameToPresent(); }

    // The scale step the targets are made at (0 full size); a new step re-creates them.
    void setScaleStep(int step);
    int scaleStep() const { return targetScaleStep; }
    // Off: the targets stay at the step last set (tests and tools that measure one step).
    void setAdaptiveScale(bool on) { adaptiveScale = on; }
    // Tells the scale governor how long the last whole frame took, with the CPU time the
    // process spent since the frame before and the allowance its screen set; the step it then
    // chooses takes effect at the next beginFrame unless the scale is fixed.
    void frameTimed(double frameMilliseconds);
    // A frame a still screen left undrawn: the next frame's CPU counts from now, not from the
    // last frame drawn, so that the time spent still is charged to no frame.
    void frameSkipped();
    // Limits the CPU time a frame of the screen being drawn may take in all the game's
    // threads (ms): the governor then chooses a step whose frames keep to it where the screen
    // allows one. Holds for the frame being drawn only; a screen that wants it sets it every
    // frame.
    void limitFrameCpu(double milliseconds) { frameCpuAllowance = milliseconds; }
    RenderScaleGovernor& scaleGovernor() { return governor; }

    // Starts a chapter's frame: the camera (the world point at the screen's centre; (0, 0) but
    // for the world), the scale step the governor chose, then FrameChain::beginFrame.
    void beginFrame(Vec2 camera, int dt);
    // Finishes the frame to the screen (target null) or into a render target.
    // forestar: the level's foreground star, red, green, blue and size (0 = none).
    void endFrame(const FBO* target, const std::array<float, 4>& forestar) { chain.endFrame(target, forestar); }
    // Overlay chapters: draws a centred title into a fresh scene, under their projection.
    void drawTitle(const std::string& text, const std::array<float, 4>& color, const Mat4& projection);
    // Overlay chapters: blooms what they drew and composites it over the snapshot, tinted.
    void endOverlayFrame(const std::array<float, 4>& tint) { chain.endOverlayFrame(tint); }
    // The frozen world frame the overlays show, to draw into: made again at the window's size
    // when the window's size changed since it was made.
    FBO& snapshotForDrawing();
    // Whether the snapshot holds a picture of the level: not once the graphics were set up
    // again (init), until the world draws into it.
    bool holdsSnapshot() const { return snapshotHeld; }
    // Darkens the whole frame by alpha (the fade between chapters), blended over it.
    void drawFade(float alpha);

    // The world chapter's whole frame, to the screen (target null) or into the snapshot.
    void drawWorld(const WorldScene& scene, FBO* target, int dt);
    // The arrow, cross and circles of a drag in progress from source towards the pointer (a
    // point of the level), straight onto the frame after drawWorld while playing. The colour
    // tells what a release would do: grey nothing, else the move's colour (a new link, a cut).
    void drawDragFeedback(const Planet* source, const Planet* hovered, int gestureMode, Vec2 pointer,
                          const MoveColours& colours);
    // Ages the ripples by dt, drops those older than a second and draws the others.
    void drawRipples(std::vector<Ripple>& ripples, int dt);
    // The tutorial's praise words rising over the planets; ages them by dt and drops the spent
    // ones. Drawn over the finished frame, so that nothing of the world covers them or their
    // glow.
    void drawHintLabels(std::vector<HintLabel>& labels, int dt);
    // Replaces the background stars with count new ones for the current aspect; nothing before
    // init, which scatters its own.
    void buildStarfield(int count)
    {
        if (initialized)
            backgroundStars.scatter(count);
    }

    // The shader programs, and the one bound.
    ShaderLibrary& programs() { return shaderLibrary; }
    // The frame chain's off-screen targets.
    FrameTargets& targets() { return frameTargets; }
    const FrameTargets& targets() const { return frameTargets; }
    // The view the world is drawn in (set by drawWorld) and what lies in it.
    WorldView& view() { return worldView; }
    const WorldView& view() const { return worldView; }
    // The clocks the animations read, advanced by beginFrame.
    AnimationClocks& clocks() { return animationClocks; }
    // The buffers every drawing shares and the draws made on them.
    const SharedGeometry& geometry() const { return sharedGeometry; }
    // The generated glow the planets, black holes and bubbles are lit with.
    const Texture& glowTexture() const { return glow; }
    // The display face of titles and the spiral's numbers, and the face of running text.
    const Font& titleFont() const { return titleFace; }
    const Font& textFont() const { return textFace; }
    // The title screen's mask, drawn once per size, and its name and buttons, drawn when they
    // change.
    MenuMask& menuMask() { return titleMask; }
    MenuLayer& menuLayer() { return titleLayer; }
    // The largest text of each font, in view units: the title screen's name, the tutorial's
    // hints. Their glyphs are rasterised to be drawn that large on the screen.
    static constexpr float LargestTitleText = 0.25f;
    static constexpr float LargestRunningText = 0.15f;
    // The size a font's glyphs are rasterised at to draw its largest text sharp on a screen of
    // that height.
    static int fontDrawSize(float largestText, int screenHeight);
    // Off unless a benchmark or tool turns it on: the CPU time of each pass of a frame.
    FrameProfile& profile() { return passProfile; }

    ~Render();
    Render(const Render&) = delete;
    Render& operator=(const Render&) = delete;

private:
    Render() = default;

    // (Re)creates the targets at the current scale step; while loading, the snapshot too and
    // a loading frame after each.
    void createTargets(bool loading);
    // The window's picture and the view for a drawing size.
    void setScreenSize(int width, int height);
    // Rasterises the two fonts for the drawing size (while loading, a loading frame after each).
    void loadFonts(bool loading);

    ShaderLibrary shaderLibrary;
    ScreenTarget screen;
    FrameTargets frameTargets;
    WorldView worldView;
    AnimationClocks animationClocks;
    SharedGeometry sharedGeometry{shaderLibrary, screen};
    BackgroundStars backgroundStars{shaderLibrary, worldView, animationClocks};
    FrameProfile passProfile;
    FrameChain chain{shaderLibrary, frameTargets, screen, worldView, animationClocks, backgroundStars, passProfile};
    Texture glow;
    Font titleFace, textFace;
    MenuMask titleMask;
    MenuLayer titleLayer;
    RenderScaleGovernor governor;
    bool adaptiveScale = true;
    int targetScaleStep = 0;
    // The CPU allowance of the frame being drawn (0: none), and the process's CPU time when
    // the last frame was timed (negative before the first).
    double frameCpuAllowance = 0.0;
    double cpuAtLastFrame = -1.0;
    RenderWindow* attachedWindow = nullptr;
    // The loading animation keeps counting across set-ups.
    float loadingClock = 0.0f;
    std::uint32_t lastLoadingFrame = 0;
    int loadingFramesShown = 0;
    bool initialized = false;
    bool snapshotHeld = false;
};

} // namespace verda
