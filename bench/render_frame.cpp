// One whole world frame drawn offscreen with the game's renderer on a busy level: four races'
// trees, links growing to every planet, a wormhole, a worm, a star. Run it with assets.zip in
// the working directory (the build folder).
#include "app/AssetArchive.h"
#include "app/Settings.h"
#include "core/Random.h"
#include "platform/OffscreenContext.h"
#include "render/Render.h"
#include "world/Link.h"
#include "world/Planet.h"
#include "world/Tree.h"
#include "world/World.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

namespace {

const char* const BusyLevel = R"({
	races: [{ color: [0.3, 1, 0.6] }, { color: [0.9, 0.3, 1] }, { color: [1, 0.5, 0.2] }, { color: [0.3, 0.5, 1] }],
	planets: [
		{ position: [-3, -1], radius: 0.7, trees: [{ race: 0, size: 0.5 }, { race: 1, size: 0.4 }] },
		{ position: [-1.5, 1.5], radius: 0.5, trees: [{ race: 1, size: 0.6 }] },
		{ position: [0, -2], radius: 0.6, trees: [{ race: 2, size: 0.6 }] },
		{ position: [1.5, 1.8], radius: 0.5, trees: [{ race: 3, size: 0.6 }] },
		{ position: [3, -0.5], radius: 0.8, trees: [{ race: 2, size: 0.4 }, { race: 3, size: 0.4 }] },
		{ position: [0, 0.3], radius: 0.4 }
	],
	wormholes: [{ position: [-2, 0.2], radius: 0.15, target: 1 }],
	wormholeouts: [{ position: [2, 0.8], radius: 0.15, id: 1 }],
	worms: [{ position: [0, -1], length: 12 }],
	stars: [{ position: [-0.8, -0.6], radius: 0.2 }],
	scale: 0.35
})";

void worldFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    verda::OffscreenContext context(width, height);
    if (!context.ok() || !verda::AssetArchive::load("assets.zip")) {
        state.SkipWithError("needs an offscreen GL ES 2 context and assets.zip");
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
        world.loadLevelText(BusyLevel);
        for (verda::Planet* from : verda::planets)
            for (verda::Tree* tree : from->trees)
                for (verda::Planet* to : verda::planets)
                    tree->startLink(to);
        // Ten seconds of play: the links are long, the crowns full.
        for (int frame = 0; frame < 500; ++frame)
            world.update(20);
        for (auto _ : state) {
            world.update(20);
            render.drawWorld(world, nullptr, 20);
            glFinish();
        }
        world.clearLevel();
    }
    verda::Render::destroyInstance();
    verda::AssetArchive::close();
}
BENCHMARK(worldFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
