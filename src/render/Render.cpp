#include "render/Render.h"

#include "core/Angles.h"
#include "platform/Clock.h"
#include "platform/ThreadTimes.h"
#include "render/BlendOver.h"
#include "render/GlowTexture.h"
#include "render/LinkMesh.h"
#include "render/RenderWindow.h"
#include "render/TreeMesh.h"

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
        snapshotHeld = false;
        drawLoadingFrame();
    }
    frameTargets.create(screen.width(), screen.height(), targetScaleStep, [this, loading] {
        if (loading)
            drawLoadingFrame();
    });
    chain.targetsRenewed();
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
    governor.frameTimed(frameMilliseconds, cpu, frameCpuAllowance);
    frameCpuAllowance = 0.0;
}

void Render::frameSkipped()
{
    cpuAtLastFrame = processCpuMilliseconds();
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
    if (attachedWindow)
        screen.chooseTexture(attachedWindow->readsFramesBack());
    setScreenSize(width, height);

    shaderLibrary.setUp([this] { drawLoadingFrame(); });

    createTargets(true);

    const std::vector<std::uint8_t> glowPixels = makeGlowPixels();
    glow.upload(glowPixels.data(), GlowTextureSize, GlowTextureSize);
    drawLoadingFrame();
    chain.setUp();
    drawLoadingFrame();

    sharedGeometry.build([this] { drawLoadingFrame(); });

    loadFonts(true);

    backgroundStars.setUp();
    drawLoadingFrame();
}

void Render::setScreenSize(int width, int height)
{
    screen.setSize(width, height);
    worldView.setAspect(static_cast<float>(width) / static_cast<float>(height));
    screen.build();
    // A new size or device is judged afresh, from the full size.
    governor.reset(FrameTargets::coarsestScaleStep(width, height));
    targetScaleStep = governor.step();
}

void Render::loadFonts(bool loading)
{
    const struct {
        Font& font;
        const char* path;
        float largest;
    } faces[] = {{titleFace, "assets/fonts/NEXTG___.TTF", LargestTitleText},
                 {textFace, "assets/fonts/Cuprum-Regular.ttf", LargestRunningText}};
    for (const auto& face : faces) {
        const int drawSize = fontDrawSize(face.largest, screen.height());
        // A new size in the same context keeps an atlas that is drawn at the same size.
        if (!loading && face.font.drawnSize == std::min(drawSize, Font::LargestDrawSize) && !face.font.pages.empty())
            continue;
        face.font.release();
        face.font.load(face.path, drawSize);
        if (loading)
            drawLoadingFrame();
    }
}

int Render::fontDrawSize(float largestText, int screenHeight)
{
    // A glyph cell of size s is s + 2 pixels high, and text of size t view units t * height / 2.
    const int cell = static_cast<int>(largestText * static_cast<float>(screenHeight) * 0.5f + 0.5f);
    return std::clamp(cell - 2, Font::RasterSize, Font::LargestDrawSize);
}

void Render::resize(int width, int height)
{
    if (!initialized) {
        init(width, height);
        return;
    }
    if (width == screen.width() && height == screen.height())
        return;
    setScreenSize(width, height);
    createTargets(false);
    loadFonts(false);
    backgroundStars.setUp();
    screen.bind();
}

FBO& Render::snapshotForDrawing()
{
    FBO& snapshot = frameTargets.snapshotFbo();
    if (snapshot.width != screen.width() || snapshot.height != screen.height())
        frameTargets.createSnapshot(screen.width(), screen.height());
    return snapshot;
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

void Render::beginFrame(Vec2 camera, int dt)
{
    worldView.setCamera(camera);
    if (adaptiveScale)
        setScaleStep(governor.step());
    chain.beginFrame(dt);
}

void Render::drawTitle(const std::string& text, const std::array<float, 4>& color, const Mat4& projection)
{
    chain.beginOverlayFrame();
    const ShaderProgram& font = shaderLibrary.useProgram(Program::Font);
    font.setTransform(projection);
    font.setSampler(ShaderProgram::Tex0, 0);
    font.setColor(color);
    constexpr float Size = 0.21f;
    titleFace.drawTextAt(-titleFace.measure(text) * Size * 0.5f, 0.25f, Size, text);
}

void Render::drawLoadingFrame()
{
    // Drawing and presenting a frame costs more than most set-up steps on machines without a
    // GPU: a new frame comes only once LoadingFrameInterval ms of loading work followed the
    // last one, which keeps the animation moving without making the loading much slower.
    if (loadingFramesShown > 0 && millisecondsSinceStart() - lastLoadingFrame < LoadingFrameInterval)
        return;
    ++loadingFramesShown;
    chain.drawLoadingFrame(loadingClock);
    loadingClock += 0.05f;
    if (attachedWindow)
        attachedWindow->showFrameNow();
    lastLoadingFrame = millisecondsSinceStart();
}

} // namespace verda
