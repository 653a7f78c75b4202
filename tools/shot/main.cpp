// verda-shot: plays a level headless for a while with the computer playing every race, then
// renders it offscreen with the game's own renderer and assets and writes a PNG.
//
//   verda-shot LEVEL --seconds S --size WxH --out FILE.png [--frames N] [--link-all] [--profile]
//
// Run it with assets.zip in the working directory. With --frames N it renders N consecutive
// frames (the world moving on between them) and prints the median frame time. --link-all
// starts a link from every tree to every planet first, as the render-frame benchmark does;
// --profile prints the CPU time of each pass, averaged over the frames.
#include "PngFile.h"
#include "ShotOptions.h"

#include "app/AssetArchive.h"
#include "app/Settings.h"
#include "platform/Clock.h"
#include "platform/OffscreenContext.h"
#include "render/Render.h"
#include "world/AI.h"
#include "world/Planet.h"
#include "world/Tree.h"
#include "world/World.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

using namespace verda;

namespace {

constexpr int FrameMilliseconds = 20;
constexpr int WarmUpFrames = 3;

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

// CPU time of the whole process (every rendering thread), in ms: on a busy machine it
// tells what a frame costs better than the wall clock does.
double processCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

} // namespace

int main(int argc, char** argv)
{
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
    {
        // Progress goes nowhere: a shot never counts as a win of the player's.
        Settings scratchSettings("/nonexistent/verda-shot/settings");
        // While the level plays out ahead of the shot, the computer's clock is the shot's game
        // time, which stands still while it thinks: the races then play as they would in the
        // game, however much faster than real time the steps run. Its searches keep their
        // real-time budget. The clock outlives the world, whose computer reads it.
        uint32_t gameTime = 0;
        World world;
        world.useSettings(&scratchSettings);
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

            // Measured frames come after a few unmeasured ones: the first draws of each program
            // compile its code in software rendering, which no later frame pays again.
            if (options.frames > 1) {
                for (int frame = 0; frame < WarmUpFrames; ++frame) {
                    render.drawWorld(world, nullptr, FrameMilliseconds);
                    glFinish();
                }
            }
            render.profile.enable(options.profile);
            std::vector<double> frameTimes;
            std::vector<double> renderTimes;
            const double cpuStart = processCpuMilliseconds();
            for (int frame = 0; frame < options.frames; ++frame) {
                const auto start = std::chrono::steady_clock::now();
                if (frame > 0) {
                    gameTime += FrameMilliseconds;
                    world.update(FrameMilliseconds);
                }
                const auto renderStart = std::chrono::steady_clock::now();
                render.drawWorld(world, nullptr, FrameMilliseconds);
                glFinish();
                renderTimes.push_back(millisecondsSince(renderStart));
                frameTimes.push_back(millisecondsSince(start));
            }
            const double cpuPerFrame = (processCpuMilliseconds() - cpuStart) / options.frames;
            if (options.frames > 1) {
                std::printf("median frame time %.2f ms (rendering %.2f ms) over %d frames at %dx%d; "
                            "%.2f ms of CPU time per frame\n",
                            median(frameTimes), median(renderTimes), options.frames, options.width,
                            options.height, cpuPerFrame);
            }

            double profiled = 0.0;
            for (const FrameProfile::Pass& pass : render.profile.passes()) {
                std::printf("  %-40s %6.2f ms\n", pass.name.c_str(), pass.cpuMilliseconds / options.frames);
                profiled += pass.cpuMilliseconds / options.frames;
            }
            if (options.profile)
                std::printf("  %-40s %6.2f ms of CPU time per frame\n", "all passes", profiled);
            render.profile.enable(false);

            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(options.width * options.height * 4));
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, options.width, options.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            if (!writePng(options.out, pixels, options.width, options.height)) {
                std::fprintf(stderr, "verda-shot: cannot write %s\n", options.out.c_str());
                exitCode = 1;
            }
        }
        world.clearLevel();
    }
    Render::destroyInstance();
    AssetArchive::close();
    return exitCode;
}
