// The races due in the same tick searched on two threads (verda-sim --deterministic with
// --threads 2 or more). Each search reads only its own player's copies of the level and of
// the snapshot, and the synchronous search clock is game time, which stands still meanwhile:
// a player decides the same whichever thread searches it, and whatever runs beside it.

#include "world/AI.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <system_error>
#include <thread>

namespace verda {

void AI::searchSideBySide(const std::vector<double>& costs, const std::function<void(std::size_t)>& decide)
{
    // The longest searches first, judged by each player's last one (a race's searches grow
    // slowly from tick to tick), so that the two threads end close together. The order only
    // changes who waits for whom, never a decision.
    std::vector<std::size_t> order(costs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&costs](std::size_t a, std::size_t b) { return costs[a] > costs[b]; });
    std::atomic<std::size_t> next{0};
    const auto work = [&next, &order, &decide] {
        for (std::size_t k = next++; k < order.size(); k = next++)
            decide(order[k]);
    };
    std::thread second;
    try {
        second = std::thread(work);
    } catch (const std::system_error&) {
        // No second thread to be had: this one searches them all.
    }
    work();
    if (second.joinable())
        second.join();
}

} // namespace verda
