#pragma once

#include "render/FBO.h"

#include <functional>

namespace verda {

// Sizes of the off-screen targets for a drawing size and a scale step, with integer division
// truncating. At the full step (0) they are the design's fractions of the drawing size, at
// any screen size; the coarser steps make them from 3/4, 1/2 and 3/8 of it, for devices that
// cannot draw the full size in time (RenderScaleGovernor chooses).
struct RenderTargetSizes {
    int sceneWidth, sceneHeight;       // 4/3 of the base size: the scene is supersampled
    int halfWidth, halfHeight;         // the bloom, the background and the foreground star
    int noiseWidth, noiseHeight;       // the noise background, an eighth of the base size
};

// The frame chain's off-screen targets: the snapshot at the window's size, the others at the
// sizes of a drawing size and a scale step.
class FrameTargets {
public:
    static RenderTargetSizes sizes(int width, int height, int scaleStep = 0);
    // The governor never draws the scene in fewer lines than this (branches and text would
    // break up), unless the screen itself is that small; a 1280 x 720 screen goes down to 2/3,
    // a 1920 x 1080 one to 1/2.
    static constexpr int MinSceneLines = 480;
    // The coarsest scale step the governor may choose for a drawing size.
    static int coarsestScaleStep(int width, int height);

    // Makes the snapshot at the window's size; it keeps it (and its picture) at a new scale.
    void createSnapshot(int width, int height);
    // (Re)creates every other target for the drawing size at the scale step, calling
    // afterEach after each one (the loading animation's frames).
    void create(int width, int height, int scaleStep, const std::function<void()>& afterEach);

    // The frame's scene, drawn additively over transparent black, at 4/3 of the base size.
    const FBO& sceneFbo() const { return scene; }
    // What lies behind the scene at half size: the nebula, the foreground star's far light, the
    // bloom and the stars; in an overlay, the snapshot's soft level and the tint (once named
    // blurFboH, when it held the horizontal blur).
    const FBO& backgroundFbo() const { return background; }
    // The scene's bloom at half size (once named blurFboV, when it held the vertical blur).
    const FBO& bloomFbo() const { return bloom; }
    // The quarter and eighth of the half size: the bloom's wider layer, and the steps of the
    // snapshot's softening.
    const FBO& quarterFbo() const { return quarter; }
    const FBO& eighthFbo() const { return eighth; }
    // The animated noise background, at an eighth of the base size.
    const FBO& noiseFbo() const { return noise; }
    // The foreground star's near part, laid in front of the scene, and its faint far light,
    // laid into the background.
    const FBO& foregroundFbo() const { return foreground; }
    const FBO& foregroundFarFbo() const { return foregroundFar; }
    // A frozen world frame at the window's size, drawn under the overlays; the world draws
    // into it.
    const FBO& snapshotFbo() const { return snapshot; }
    FBO& snapshotFbo() { return snapshot; }
    // The snapshot softened at half size for the overlays.
    const FBO& snapshotSoftFbo() const { return snapshotSoft; }

private:
    FBO scene, background, bloom, quarter, eighth, noise, foreground, foregroundFar, snapshot, snapshotSoft;
};

} // namespace verda
