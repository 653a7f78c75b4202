#include "render/Render.h"

#include "app/HostWindow.h"
#include "platform/Clock.h"
#include "platform/ThreadTimes.h"
#include "render/BlendOver.h"
#include "render/GlowTexture.h"
#include "world/World.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace verda {

namespace {

Render* renderer = nullptr;

constexpr uint32_t LoadingFrameInterval = 30;

} // namespace

Render& Render::instance()
{
    if (!renderer)
        renderer = new Render();
    return *renderer;
}

bool Render::exists()
{
    return renderer != nullptr;
}

void Render::destroyInstance()
{
    delete renderer;
    renderer = nullptr;
}

Render::~Render()
{
    RenderResource::releaseAll();
}

void Render::createTargets(bool loading)
{
    if (loading) {
        frameTargets.createSnapshot(screen.width(), screen.height());
        drawLoadingFrame();
    }
    frameTargets.create(screen.width(), screen.height(), targetScaleStep, [this, loading] {
        if (loading)
            drawLoadingFrame();
    });
    // Whatever a target kept is gone: it is drawn again.
    foregroundValid = false;
    snapshotSoftened = false;
    animationClocks.refreshNoiseNext();
}

void Render::drawScreenIntoTexture(bool enabled)
{
    if (enabled == screen.inTexture())
        return;
    screen.chooseTexture(enabled);
    if (!initialized)
        return;
    if (enabled)
        screen.build();
    else
        screen.releaseTexture();
    screen.bind();
}

unsigned int Render::screenFramebuffer() const
{
    return screen.framebuffer();
}

PresentedFrame Render::frameToPresent() const
{
    if (sceneIsFrame && screen.inTexture()) {
        const FBO& scene = frameTargets.sceneFbo();
        const FBO& background = frameTargets.backgroundFbo();
        return {scene.framebuffer, scene.width, scene.height,
                {background.framebuffer, background.width, background.height}};
    }
    return {screen.framebuffer(), screen.width(), screen.height(), {}};
}

void Render::setScaleStep(int step)
{
    step = std::clamp(step, 0, RenderScaleGovernor::Steps - 1);
    if (step == targetScaleStep)
        return;
    targetScaleStep = step;
    if (initialized)
        createTargets(false);
}

void Render::frameTimed(double frameMilliseconds)
{
    const double cpuNow = processCpuMilliseconds();
    const double cpu = cpuAtLastFrame < 0.0 ? 0.0 : cpuNow - cpuAtLastFrame;
    cpuAtLastFrame = cpuNow;
    scaleGovernor.frameTimed(frameMilliseconds, cpu, frameCpuAllowance);
    frameCpuAllowance = 0.0;
}

void Render::init(int width, int height)
{
    // A second set-up starts every resource afresh, and every mesh re-uploads in full at its
    // next draw. In the same context (a new size) the old objects are deleted first; in a
    // new one (the old was lost) the names held mean nothing there and are only forgotten.
    if (initialized) {
        if (shaderLibrary.builtInCurrentContext())
            RenderResource::releaseAll();
        else
            RenderResource::forgetAll();
        shaderLibrary.forgetBinding();
    }
    initialized = true;
    // Every level load rebuilds the background stars with the level's count.
    World::setBackgroundStarsHook([](int count) { Render::instance().buildStarfield(count); });
    screen.setSize(width, height);
    worldView.setAspect(static_cast<float>(width) / static_cast<float>(height));
    if (HostWindow* window = HostWindow::instance())
        screen.chooseTexture(window->readsFramesBack());
    screen.build();

    shaderLibrary.setUp([this] { drawLoadingFrame(); });

    // A new size or device is judged afresh, from the full size.
    scaleGovernor.reset(FrameTargets::coarsestScaleStep(width, height));
    targetScaleStep = scaleGovernor.step();
    createTargets(true);

    const std::vector<std::uint8_t> glowPixels = makeGlowPixels();
    glow.upload(glowPixels.data(), GlowTextureSize, GlowTextureSize);
    drawLoadingFrame();
    const std::uint8_t transparent[4] = {0, 0, 0, 0};
    clearTexture.upload(transparent, 1, 1);
    drawLoadingFrame();

    sharedGeometry.build([this] { drawLoadingFrame(); });

    titleFont.load("assets/fonts/NEXTG___.TTF");
    drawLoadingFrame();
    textFont.load("assets/fonts/Cuprum-Regular.ttf");
    drawLoadingFrame();

    backgroundStars.setUp();
    drawLoadingFrame();
}

void Render::drawFade(float alpha)
{
    const ShaderProgram& flat = shaderLibrary.useProgram(Program::Std);
    flat.setTransform(Mat4::identity());
    flat.setColor(0.0f, 0.0f, 0.0f, alpha);
    blendOver();
    drawScreenQuad();
    glDisable(GL_BLEND);
}

void Render::buildStarfield(int count)
{
    backgroundStars.scatter(count);
}

void Render::drawLoadingFrame()
{
    // Drawing and presenting a frame costs more than most set-up steps on machines without a
    // GPU: a new frame comes only once LoadingFrameInterval ms of loading work followed the
    // last one, which keeps the animation moving without making the loading much slower.
    if (loadingFramesShown > 0 && millisecondsSinceStart() - lastLoadingFrame < LoadingFrameInterval)
        return;
    ++loadingFramesShown;
    sceneIsFrame = false;
    screen.bind();
    glViewport(0, 0, screen.width(), screen.height());
    glDisable(GL_BLEND);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const ShaderProgram& loading = shaderLibrary.useProgram(Program::Loading);
    loading.setTime(loadingClock);
    loading.setNamed("aspect", worldView.aspect());
    drawScreenQuad();
    loadingClock += 0.05f;
    if (HostWindow* window = HostWindow::instance())
        window->swapBuffers();
    lastLoadingFrame = millisecondsSinceStart();
}

} // namespace verda
