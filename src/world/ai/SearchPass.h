#pragma once

#include "world/ai/Move.h"

#include <cstddef>
#include <vector>

namespace verda {

class AIPlayer;

// One pass of the AI's searches: the players due, their decisions, the milliseconds each
// took and, on two threads, the order of the ones searched whole (kept between passes so
// that a pass allocates nothing).
struct SearchPass {
    std::vector<AIPlayer*> due;
    std::vector<Move> chosen;
    std::vector<double> spent;
    std::vector<std::size_t> others;
};

} // namespace verda
