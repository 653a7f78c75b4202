// Any bytes as a level file: the level loads or is refused cleanly, and a level that loads
// can be played a few steps.
#include "simulation/Simulation.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One simulation for the whole run, as in the game: each load empties the last level first.
    static verda::Simulation simulation;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (simulation.loadLevelText(text.c_str())) {
        for (int step = 0; step < 3; ++step)
            simulation.step();
    }
    simulation.clearLevel();
    return 0;
}
