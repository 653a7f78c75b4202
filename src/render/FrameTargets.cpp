#include "render/FrameTargets.h"

#include "render/RenderScaleGovernor.h"

#include <algorithm>

namespace verda {

RenderTargetSizes FrameTargets::sizes(int width, int height, int scaleStep)
{
    // The targets are made from the drawing size itself at the full step, and from 3/4, 1/2
    // and 3/8 of it at the coarser ones: the scene is then as large as the screen, 2/3 or 1/2
    // of it.
    const int step = std::clamp(scaleStep, 0, RenderScaleGovernor::Steps - 1);
    const int eighths = RenderScaleGovernor::StepEighths[step];
    width = width * eighths / 8;
    height = height * eighths / 8;
    return {width + width / 3, height + height / 3, width / 2, height / 2, width / 8, height / 8};
}

int FrameTargets::coarsestScaleStep(int width, int height)
{
    int step = 0;
    while (step + 1 < RenderScaleGovernor::Steps && sizes(width, height, step + 1).sceneHeight >= MinSceneLines)
        ++step;
    return step;
}

void FrameTargets::createSnapshot(int width, int height)
{
    snapshot.create(width, height);
}

void FrameTargets::create(int width, int height, int scaleStep, const std::function<void()>& afterEach)
{
    const RenderTargetSizes s = sizes(width, height, scaleStep);
    const struct {
        FBO& target;
        int w, h;
    } targets[] = {
        {scene, s.sceneWidth, s.sceneHeight},
        {snapshotSoft, s.halfWidth, s.halfHeight},
        {foreground, s.halfWidth, s.halfHeight},
        {foregroundFar, s.halfWidth, s.halfHeight},
        {background, s.halfWidth, s.halfHeight},
        {bloom, s.halfWidth, s.halfHeight},
        {quarter, std::max(s.halfWidth / 2, 1), std::max(s.halfHeight / 2, 1)},
        {eighth, std::max(s.halfWidth / 4, 1), std::max(s.halfHeight / 4, 1)},
        {noise, s.noiseWidth, s.noiseHeight},
    };
    for (const auto& target : targets) {
        target.target.create(target.w, target.h);
        afterEach();
    }
}

} // namespace verda
