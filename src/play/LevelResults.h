#pragma once

#include "play/LevelStory.h"

#include <cstdint>

namespace verda {

// What the results screen shows of the level that just ended: how long it took in game time,
// the best winning time of the level (0 for none), whether this win set it, and its story.
struct LevelResults {
    bool won = false;
    uint32_t gameMilliseconds = 0;
    uint32_t bestMilliseconds = 0;
    bool newBest = false;
    const LevelStory* story = nullptr;
};

} // namespace verda
