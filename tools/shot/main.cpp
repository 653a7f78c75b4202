// verda-shot: plays a level headless for a while with the computer playing every race, then
// renders it offscreen with the game's own renderer and assets and writes a PNG.
//
//   verda-shot LEVEL --seconds S --size WxH --out FILE.png [--frames N] [--scale-step K]
//              [--link-all] [--profile] [--colour-blind]
//
// LEVEL "title" draws the title screen instead of a level (the seconds are then ignored).
//
// Run it with assets.zip in the working directory. With --frames N it renders N consecutive
// frames (the world moving on between them, the computer thinking beside them as in the game)
// and prints the median and 95th-percentile frame time, the CPU time per frame of the drawing
// (the main thread and the renderer's) and of the whole process. The render targets' scale
// is chosen from the frame times as in the game, over warm-up frames first, unless
// --scale-step fixes it. --link-all starts a link from every tree to every planet first, as
// the render-frame benchmark does; --profile prints the CPU time of each pass, averaged over
// as many frames again, after the timed ones (at the scale step they ended with).
#include "PngFile.h"
#include "ShotOptions.h"

#include "core/Statistics.h"
#include "display/FrameReadback.h"
#include "display/OffscreenContext.h"
#include "platform/Clock.h"
#include "platform/MemoryPlacement.h"
#include "platform/ThreadTimes.h"
#include "play/World.h"
#include "render/Render.h"
#include "services/AssetArchive.h"
#include "services/Options.h"
#include "services/Settings.h"
#include "ui/MainMenu.h"
#include "world/ai/AI.h"
#include "world/Planet.h"
#include "world/Tree.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

using namespace verda;

namespace {

constexpr int FrameMilliseconds = 20;
constexpr int WarmUpFrames = 3;
// With the scale chosen from the frame times: enough windows for it to settle, from the full
// size to the coarsest step (up to three windows a step: the one after a change is not judged,
// and a step no quicker is judged twice) and one window there.
constexpr int GovernedWarmUpFrames =
    ((1 + RenderScaleGovernor::CoarserJudgedWindows) * RenderScaleGovernor::Steps) * RenderScaleGovernor::WindowFrames;

bool readFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

bool loadLevel(World& world, const ShotOptions& options)
{
    if (options.levelNumber >= 0)
        return world.startLevel(options.levelNumber);
    std::string text;
    if (!readFile(options.level, text))
        return false;
    return world.loadLevelText(text.c_str());
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The window's picture (top row first, blue, green, red, alpha) as the PNG writer takes it.
std::vector<std::uint8_t> bottomUpRgba(const std::vector<std::uint8_t>& picture, int width, int height)
{
    std::vector<std::uint8_t> pixels(picture.size());
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* from = picture.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes;
        std::uint8_t* to = pixels.data() + static_cast<std::size_t>(row) * rowBytes;
        for (std::size_t i = 0; i < rowBytes; i += 4) {
            to[i] = from[i + 2];
            to[i + 1] = from[i + 1];
            to[i + 2] = from[i];
            to[i + 3] = from[i + 3];
        }
    }
    return pixels;
}

// Draws the frames a shot measures and the picture it writes. `drawFrame(advance)` draws one
// frame, moving the screen on first when `advance`. Each frame is read back as the game reads
// it for the window on software rendering (its background laid under it and brought to the
// window's size there), and that is the picture written.
int measureAndShoot(Render& render, const ShotOptions& options, const std::function<void(bool)>& drawFrame)
{
    render.drawScreenIntoTexture(true);
    FrameReadback readback;
    readback.start();
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(options.width) * static_cast<std::size_t>(options.height) * 4);
    const auto playFrame = [&](bool advance) {
        const auto start = std::chrono::steady_clock::now();
        drawFrame(advance);
        readback.read(render.frameToPresent(), options.width, options.height, picture.data(),
                      static_cast<std::size_t>(options.width) * 4);
        render.profile().mark("present: read back, background, resize");
        const double took = millisecondsSince(start);
        render.frameTimed(took);
        return took;
    };
    // Measured frames come after a few unmeasured ones: the first draws of each program
    // compile its code in software rendering, which no later frame pays again. Where
    // the scale is chosen from the frame times, the warm-up also lets it settle.
    const bool governed = options.scaleStep < 0;
    render.setAdaptiveScale(governed);
    render.setScaleStep(governed ? 0 : options.scaleStep);
    if (options.frames > 1) {
        const int warmUp = governed ? GovernedWarmUpFrames : WarmUpFrames;
        for (int frame = 0; frame < warmUp; ++frame)
            playFrame(governed);
    }
    // The timed frames run as the game runs them; the profiled ones (which wait for each
    // pass) follow, so the profile does not slow the frames that are timed.
    std::vector<double> frameTimes;
    const double cpuStart = processCpuMilliseconds();
    const double renderingCpuStart = FrameProfile::renderingCpuMilliseconds();
    for (int frame = 0; frame < options.frames; ++frame)
        frameTimes.push_back(playFrame(frame > 0));
    const double cpuPerFrame = (processCpuMilliseconds() - cpuStart) / options.frames;
    const double renderingCpuPerFrame =
        (FrameProfile::renderingCpuMilliseconds() - renderingCpuStart) / options.frames;
    if (options.frames > 1) {
        const FBO& scene = render.targets().sceneFbo();
        std::printf("median frame time %.2f ms, 95th percentile %.2f ms over %d frames at %dx%d "
                    "(scale step %d, scene %dx%d); CPU time per frame: %.2f ms drawing, "
                    "%.2f ms all threads\n",
                    median(frameTimes), percentile(frameTimes, 0.95), options.frames, options.width,
                    options.height, render.scaleStep(), scene.width, scene.height, renderingCpuPerFrame,
                    cpuPerFrame);
    }

    if (options.profile) {
        render.setAdaptiveScale(false);
        render.profile().enable(true);
        for (int frame = 0; frame < options.frames; ++frame)
            playFrame(true);
        double profiled = 0.0;
        for (const FrameProfile::Pass& pass : render.profile().passes()) {
            std::printf("  %-40s %6.2f ms\n", pass.name.c_str(), pass.cpuMilliseconds / options.frames);
            profiled += pass.cpuMilliseconds / options.frames;
        }
        std::printf("  %-40s %6.2f ms of CPU time per frame\n", "all passes", profiled);
        render.profile().enable(false);
    }

    if (!writePng(options.out, bottomUpRgba(picture, options.width, options.height), options.width, options.height)) {
        std::fprintf(stderr, "verda-shot: cannot write %s\n", options.out.c_str());
        return 1;
    }
    return 0;
}

// The title screen, as the game shows it to a player who has won no level yet.
int shootTitle(Render& render, const ShotOptions& options, Settings& settings)
{
    MainMenu menu(settings);
    menu.resize(options.width, options.height);
    menu.enter();
    return measureAndShoot(render, options, [&](bool advance) {
        if (advance)
            menu.update(FrameMilliseconds);
        menu.render(FrameMilliseconds);
    });
}

} // namespace

int main(int argc, char** argv)
{
    // As the game places its memory: where the renderer's targets lie changes what they cost.
    keepLargeBlocksOnTheHeap();
    ShotOptions options;
    std::string error;
    if (!parseShotOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "verda-shot: %s\n", error.c_str());
        return 2;
    }

    OffscreenContext context(options.width, options.height);
    if (!context.ok()) {
        std::fprintf(stderr, "verda-shot: no offscreen OpenGL ES 2 context\n");
        return 1;
    }
    if (!AssetArchive::load("assets.zip")) {
        std::fprintf(stderr, "verda-shot: assets.zip not found in the working directory\n");
        return 1;
    }
    AssetArchive::open("assets.zip");

    Render& render = Render::instance();
    render.init(options.width, options.height);

    int exitCode = 0;
    if (options.level == "title") {
        Settings scratchSettings("/nonexistent/verda-shot/settings");
        exitCode = shootTitle(render, options, scratchSettings);
    } else {
        // Progress goes nowhere: a shot never counts as a win of the player's.
        Settings scratchSettings("/nonexistent/verda-shot/settings");
        // While the level plays out ahead of the shot, the computer's clock is the shot's game
        // time, which stands still while it thinks: the races then play as they would in the
        // game, however much faster than real time the steps run. Its searches keep their
        // real-time budget. The clock outlives the world, whose computer reads it.
        uint32_t gameTime = 0;
        World world;
        world.useSettings(&scratchSettings);
        Options palette("/nonexistent/verda-shot/options");
        palette.palette = options.colourBlind ? Palette::ColourBlind : Palette::Standard;
        world.useOptions(&palette);
        world.resize(options.width, options.height);
        AIClocks clocks;
        clocks.game = [&gameTime] { return gameTime; };
        clocks.search = millisecondsSinceStart;
        world.ai().setClocks(clocks);
        if (!loadLevel(world, options)) {
            std::fprintf(stderr, "verda-shot: cannot load level %s\n", options.level.c_str());
            exitCode = 1;
        } else {
            if (options.linkAll) {
                for (Planet* from : planets)
                    for (Tree* tree : from->trees)
                        for (Planet* to : planets)
                            tree->startLink(to);
            }
            // The computer plays the player's race too.
            world.ai().add(new AIPlayer(0));
            const int steps = static_cast<int>(options.seconds * 1000.0f) / FrameMilliseconds;
            for (int i = 0; i < steps; ++i) {
                gameTime += FrameMilliseconds;
                world.update(FrameMilliseconds);
                world.ai().waitForSearches();
            }

            exitCode = measureAndShoot(render, options, [&](bool advance) {
                if (advance) {
                    gameTime += FrameMilliseconds;
                    world.update(FrameMilliseconds);
                }
                render.drawWorld(world.scene(), nullptr, FrameMilliseconds);
            });
        }
        world.clearLevel();
    }
    Render::destroyInstance();
    AssetArchive::close();
    return exitCode;
}
