#pragma once

#include <cstdint>
#include <functional>

namespace verda {

// The time sources the computer reads: the game clock (when decisions are carried out and
// the repeat penalty decays) and the clock of a search's 2-second budget. Both are the
// process's millisecond clock in the game; tools and tests give their own.
struct AIClocks {
    std::function<uint32_t()> game;
    std::function<uint32_t()> search;
};

} // namespace verda
