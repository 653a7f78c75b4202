// The players due in the same tick searched on two threads (verda-sim --deterministic with
// --threads 2 or more). Each search reads only its own player's copies of the level and of
// the snapshot, and the synchronous search clock is game time, which stands still meanwhile:
// a player decides the same whichever thread searches it, and whatever runs beside it.
//
// The player whose last search took longest has its root's moves shared (SharedRoot.cpp):
// one thread starts on them, the other on the other players, the longest first (a race's
// searches grow slowly from tick to tick), and whichever runs out of its own work joins the
// other's. So the two threads end together, whether one race thinks far longer than the rest
// (the winner late in a level) or all think alike; sharing a root costs little, each half
// bounded by the other's best as it goes.

#include "world/ai/TwoThreadSearch.h"

#include "world/ai/AIPlayer.h"
#include "world/ai/SharedRoot.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <numeric>
#include <system_error>
#include <thread>

namespace verda {

void searchOnTwoThreads(SearchPass& pass, const std::function<void(std::size_t)>& decide)
{
    const std::vector<AIPlayer*>& due = pass.due;
    std::vector<std::size_t>& others = pass.others;
    const auto cost = [&due](std::size_t k) { return due[k]->lastSearchMilliseconds(); };
    others.resize(due.size());
    std::iota(others.begin(), others.end(), std::size_t{0});
    std::stable_sort(others.begin(), others.end(), [&cost](std::size_t a, std::size_t b) { return cost(a) > cost(b); });
    const std::size_t sharedAt = others.front();
    others.erase(others.begin());
    SharedRoot& shared = due[sharedAt]->sharedRoot();

    shared.begin(due[sharedAt]->searchDepth());
    double rootMilliseconds[2] = {0.0, 0.0};
    const auto searchRoot = [&shared, &rootMilliseconds](bool helper) {
        const auto started = std::chrono::steady_clock::now();
        shared.search(helper);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
        rootMilliseconds[helper ? 1 : 0] = took.count();
    };
    std::atomic<std::size_t> next{0};
    const auto searchOthers = [&next, &others, &decide] {
        for (std::size_t k = next++; k < others.size(); k = next++)
            decide(others[k]);
    };
    std::thread second;
    try {
        second = std::thread([&searchOthers, &searchRoot] {
            searchOthers();
            searchRoot(true);
        });
    } catch (const std::system_error&) {
        // No second thread to be had: this one searches them all, the root's moves included.
    }
    searchRoot(false);
    searchOthers();
    if (second.joinable())
        second.join();
    pass.chosen[sharedAt] = shared.end();
    // The root's cost is its work on both threads, as one thread would have spent it.
    pass.spent[sharedAt] = rootMilliseconds[0] + rootMilliseconds[1];
}

} // namespace verda
