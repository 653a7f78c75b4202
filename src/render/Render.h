#pragma once

#include "core/Mat4.h"
#include "render/BackgroundStars.h"
#include "render/SharedGeometry.h"
#include "core/Vec2.h"
#include "platform/PresentedFrame.h"
#include "render/FBO.h"
#include "render/FrameTargets.h"
#include "render/Font.h"
#include "render/RenderScaleGovernor.h"
#include "render/ScreenTarget.h"
#include "render/FrameProfile.h"
#include "render/MenuLayer.h"
#include "render/MenuMask.h"
#include "render/ShaderLibrary.h"
#include "render/Starfield.h"
#include "render/AnimationClocks.h"
#include "render/WorldView.h"
#include "render/TextLayout.h"
#include "render/Texture.h"
#include "render/VBO.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace verda {

class Hints;
class Planet;
class World;
struct Ripple;

// The process-wide renderer: shader programs, the post-processing chain's render targets,
// shared geometry, generated textures, fonts and the starfield, and the drawing operations
// chapters and controls use. Created on first use (no GL call); init() builds the GPU side.
//
// Every frame runs the same chain: beginFrame binds the oversized scene target with additive
// blending; the chapter draws; endFrame blurs the scene, lays it over the animated noise
// background and the starfield, adds the optional foreground star and composites to the
// screen or a target (or, on software rendering, leaves the scene and its background for the
// present to lay together and bring to the window's size: frameToPresent). What is drawn after
// endFrame blends its alpha as premultiplied "over" (blendOver), so the background the present
// lays under the scene shows through it as it would through a finished frame. Overlays
// composite over the frozen snapshot with
// endOverlayFrame.
//
// Main thread only.
class Render {
public:
    static Render& instance();
    static bool exists();
    // Releases every GPU resource and frees the renderer; the context must still be current.
    static void destroyInstance();

    // Builds every GPU resource for a drawing size behind the loading animation. Run again
    // (after the graphics context was re-created, or for a new size) it first releases every
    // live resource, so all GL names are fresh in the current context; meshes re-upload in full
    // when they find their buffer without a name.
    void init(int width, int height);
    // One frame of the loading animation, presented at once when there is a window.
    void drawLoadingFrame();

    // The window's picture drawn into a texture of the window's size instead of the window's
    // own surface, for a platform that reads every frame back anyway (software rendering
    // presenting through shared memory): software rendering draws into a texture for less.
    // At start-up it follows the host window's platform; a change takes effect at once and is
    // made between frames.
    void drawScreenIntoTexture(bool enabled);
    // The framebuffer that holds the window's picture: 0, the window's own, unless it is
    // drawn into a texture.
    unsigned int screenFramebuffer() const;
    // What the last frame left for the present. Drawn into a texture at a scale step whose
    // scene is smaller than the window, a world or menu frame ends with its scene (the
    // background laid under it) as the frame, and the present magnifies it while it reads it
    // back: drawing after endFrame (the drag feedback, the tutorial's hints) goes into it.
    // Otherwise the window's picture, at the window's size.
    PresentedFrame frameToPresent() const;

    // The scale step the targets are made at (0 full size); a new step re-creates them.
    void setScaleStep(int step);
    int scaleStep() const { return targetScaleStep; }
    // Tells the scale governor how long the last whole frame took, with the CPU time the
    // process spent since the frame before and the allowance its screen set; the step it then
    // chooses takes effect at the next beginFrame unless the scale is fixed.
    void frameTimed(double frameMilliseconds);
    // Limits the CPU time a frame of the screen being drawn may take in all the game's
    // threads (ms): the governor then chooses a step whose frames keep to it where the screen
    // allows one. Holds for the frame being drawn only; a screen that wants it sets it every
    // frame.
    void limitFrameCpu(double milliseconds) { frameCpuAllowance = milliseconds; }
    // Off: the targets stay at the step last set (tests and tools that measure one step).
    bool adaptiveScale = true;
    RenderScaleGovernor scaleGovernor;

    // The frame chain's off-screen targets.
    FrameTargets& targets() { return frameTargets; }
    const FrameTargets& targets() const { return frameTargets; }
    // The shader programs, and the one bound.
    ShaderLibrary& programs() { return shaderLibrary; }

    // Starts a chapter's frame: advances the clocks, refreshes the noise every second frame,
    // binds the scene target, clears it and turns on additive blending.
    void beginFrame(Vec2 camera, int dt);
    // Finishes the frame to the screen (target null) or into a render target.
    // forestar: the level's foreground star, red, green, blue and size (0 = none).
    void endFrame(FBO* target, const std::array<float, 4>& forestar);
    // Overlay chapters: draws a centred title into a fresh scene.
    void drawTitle(const std::string& text, const std::array<float, 4>& color);
    // Overlay chapters: blurs what they drew and composites it over the snapshot, tinted.
    void endOverlayFrame(const std::array<float, 4>& tint);

    // The world chapter's whole frame, to the screen (target null) or into snapshotFbo.
    void drawWorld(World& world, FBO* target, int dt);
    // The arrow, cross and circles of a drag in progress from source towards the pointer (a
    // point of the level), straight onto the frame after drawWorld while playing. The colour
    // tells what a release would do: grey nothing, green a new link, red a cut.
    void drawDragFeedback(const Planet* source, const Planet* hovered, int gestureMode, Vec2 pointer);
    // Ages the ripples by dt, drops those older than a second and draws the others.
    void drawRipples(std::vector<Ripple>& ripples, int dt);
    // The tutorial over a playing frame, straight onto the frame after the drag feedback: the
    // hint arrow of the link stages and the stage's text in the lower part of the screen.
    // projection: the world chapter's own; mouseWording: the texts for the mouse, not touch.
    void drawHints(Hints& hints, const Mat4& projection, bool mouseWording, int dt);
    // The tutorial's praise words rising over the planets; ages them by dt and drops the spent
    // ones. Part of the world's frame, before the ripples.
    void drawHintLabels(Hints& hints, int dt);
    // The view the world is drawn in (set by drawWorld) and what lies in it.
    WorldView& view() { return worldView; }
    const WorldView& view() const { return worldView; }
    // The clocks the animations read, advanced by beginFrame.
    AnimationClocks& clocks() { return animationClocks; }

    // The buffers every drawing shares and the draws made on them.
    const SharedGeometry& geometry() const { return sharedGeometry; }
    // The generated glow the planets, black holes and bubbles are lit with.
    const Texture& glowTexture() const { return glow; }

    // Darkens the whole frame by alpha (the fade between chapters), blended over it.
    void drawFade(float alpha);
    // Replaces the background stars with count new ones for the current aspect.
    void buildStarfield(int count);

    int width() const { return screen.width(); }
    int height() const { return screen.height(); }

    ~Render();
    Render(const Render&) = delete;
    Render& operator=(const Render&) = delete;

    // The last frame ended with the scene as the frame (see frameToPresent).
    bool sceneIsFrame = false;
    // The main menu's mask, drawn once per size, and its name and buttons, drawn when they
    // change.
    MenuMask menuMask;
    MenuLayer menuLayer;

    Texture clearTexture;
    Font titleFont, textFont;

    // The tutorial's ten texts (Hints::Texts), laid out the first time they are drawn and kept.
    std::vector<TextBlock> hintTexts;

    // Off unless a benchmark or tool turns it on: the CPU time of each pass of a frame.
    FrameProfile profile;

private:
    Render() = default;

    // (Re)creates the targets at the current scale step; while loading, the snapshot too and
    // a loading frame after each.
    void createTargets(bool loading);
    void renderNoise();
    void softenSnapshot();
    void blurScene();
    // Draws the foreground star's layer unless the one drawn last still holds.
    void drawForegroundStar(const std::array<float, 4>& forestar);
    // Copies a texture over the whole bound target with the given blend factors (GL enums);
    // blending is off again after it.
    void copyBlended(unsigned int texture, unsigned int sourceFactor, unsigned int destinationFactor);
    // Lays the foreground star's near part over the bound scene target, if there is a star.
    void layForegroundStarOverScene(const std::array<float, 4>& forestar);
    // Limits drawing to the box of the output where the foreground star's near part shows;
    // false (scissor off) when none of it is on the output.
    bool scissorToForegroundStar(float size, const FBO* target);

    ShaderLibrary shaderLibrary;
    WorldView worldView;
    AnimationClocks animationClocks;
    ScreenTarget screen;
    FrameTargets frameTargets;
    SharedGeometry sharedGeometry{shaderLibrary, screen};
    BackgroundStars backgroundStars{shaderLibrary, worldView, animationClocks};
    Texture glow;
    // The loading animation keeps counting across set-ups.
    float loadingClock = 0.0f;
    uint32_t lastLoadingFrame = 0;
    int loadingFramesShown = 0;
    bool snapshotSoftened = false;
    int targetScaleStep = 0;
    // The CPU allowance of the frame being drawn (0: none), and the process's CPU time when
    // the last frame was timed (negative before the first).
    double frameCpuAllowance = 0.0;
    double cpuAtLastFrame = -1.0;
    // What the foreground star's layer shows: its view, the star and its phase.
    bool foregroundValid = false;
    Mat4 foregroundView = Mat4::identity();
    std::array<float, 4> foregroundStarDrawn = {};
    float foregroundPhase = 0.0f;
    bool initialized = false;
};

} // namespace verda
