// One frame of the simulation on a busy level: the trees of four races growing, links
// growing through a wormhole, a worm roaming and biting.
#include "core/Random.h"
#include "play/World.h"
#include "services/Settings.h"
#include "world/Link.h"
#include "world/Planet.h"
#include "world/Tree.h"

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
	stars: [{ position: [-0.8, -0.6], radius: 0.2 }]
})";

void busyFrames(benchmark::State& state)
{
    verda::Settings scratch("");
    verda::World world;
    world.useSettings(&scratch);
    for (auto _ : state) {
        state.PauseTiming();
        verda::resetRand();
        verda::linkWobblePhase = 0.0f;
        world.loadLevelText(BusyLevel);
        // Every tree links to every other planet it does not stand on.
        for (verda::Planet* from : verda::planets)
            for (verda::Tree* tree : from->trees)
                for (verda::Planet* to : verda::planets)
                    tree->startLink(to);
        state.ResumeTiming();
        for (int frame = 0; frame < 500; ++frame)
            world.update(20);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(busyFrames)->Unit(benchmark::kMillisecond);

} // namespace
