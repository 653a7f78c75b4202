// One whole world frame drawn offscreen with the game's renderer on a busy level: four races'
// trees, links growing to every planet, a wormhole, a worm, a star. Run it with assets.zip in
// the working directory (the build folder).
#include "core/Random.h"
#include "display/OffscreenContext.h"
#include "play/World.h"
#include "render/Render.h"
#include "services/AssetArchive.h"
#include "services/Settings.h"
#include "world/Link.h"
#include "world/Planet.h"
#include "world/Tree.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Four races' trees, a wormhole pair, a worm and a star; the frame starts a link from every
// tree to every planet (verda-shot's --link-all does the same).
const char* const BusyLevelFile = VERDA_FIXTURES "/levels/busy.level";

bool readFile(const char* path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return static_cast<bool>(file);
}

double processCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// The busy level after ten seconds of play, every tree linked to every planet, drawn by the
// game's renderer into an offscreen context of the benchmark's size; `frame` draws one frame.
template <typename Frame>
void busyLevelFrames(benchmark::State& state, Frame frame)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    verda::OffscreenContext context(width, height);
    std::string busyLevel;
    if (!context.ok() || !verda::AssetArchive::load("assets.zip") || !readFile(BusyLevelFile, busyLevel)) {
        state.SkipWithError("needs an offscreen GL ES 2 context, assets.zip and the busy level fixture");
        return;
    }
    verda::AssetArchive::open("assets.zip");
    verda::Render& render = verda::Render::instance();
    render.init(width, height);
    {
        verda::Settings scratch("");
        verda::World world;
        world.useSettings(&scratch);
        world.resize(width, height);
        verda::resetRand();
        world.loadLevelText(busyLevel.c_str());
        for (verda::Planet* from : verda::planets)
            for (verda::Tree* tree : from->trees)
                for (verda::Planet* to : verda::planets)
                    tree->startLink(to);
        // Ten seconds of play: the links are long, the crowns full.
        for (int step = 0; step < 500; ++step)
            world.update(20);
        // The first draws of each program compile its code; no later frame pays that again.
        for (int warmUp = 0; warmUp < 3; ++warmUp) {
            frame(render, world);
            glFinish();
        }
        double cpu = 0.0;
        for (auto _ : state) {
            const double start = processCpuMilliseconds();
            frame(render, world);
            glFinish();
            cpu += processCpuMilliseconds() - start;
        }
        // The CPU time of every thread, the rendering threads' included: what a frame costs
        // whatever else the machine is doing.
        state.counters["cpu_ms"] = benchmark::Counter(cpu / static_cast<double>(state.iterations()));
        world.clearLevel();
    }
    verda::Render::destroyInstance();
    verda::AssetArchive::close();
}

// A frame of play: a simulation step and the world's frame.
void worldFrame(benchmark::State& state)
{
    busyLevelFrames(state, [](verda::Render& render, verda::World& world) {
        world.update(20);
        render.drawWorld(world.scene(), nullptr, 20);
    });
}
BENCHMARK(worldFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

// Every planet's ring with its numbers, as while Tab is held, drawn over a world frame: what
// the rings alone cost (six of them on this level).
void everyRing(benchmark::State& state)
{
    bool frameDrawn = false;
    busyLevelFrames(state, [&frameDrawn](verda::Render& render, verda::World& world) {
        if (!frameDrawn) {
            world.keyDown(verda::BoardReading::RingsKey);
            render.drawWorld(world.scene(), nullptr, 20);
            frameDrawn = true;
        }
        world.boardReading().draw(render);
    });
}
BENCHMARK(everyRing)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame of an overlay coming in over the frozen level (half way, so the composite reads
// both the sharp and the softened snapshot): its title, then the overlay composite.
void overlayFrame(benchmark::State& state)
{
    bool snapshotTaken = false;
    busyLevelFrames(state, [&snapshotTaken](verda::Render& render, verda::World& world) {
        if (!snapshotTaken) {
            render.drawWorld(world.scene(), &render.targets().snapshotFbo(), 20);
            snapshotTaken = true;
        }
        render.beginFrame({0.0f, 0.0f}, 20);
        render.drawTitle("PAUSE", {1.0f, 0.8f, 0.4f, 1.0f}, verda::Mat4::chapterProjection(render.view().aspect()));
        render.endOverlayFrame({0.2f, 0.3f, 0.6f, 0.5f});
    });
}
BENCHMARK(overlayFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
