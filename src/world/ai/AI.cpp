#include "world/ai/AI.h"

#include "platform/ThreadPriority.h"
#include "platform/ThreadTimes.h"
#include "world/ai/TwoThreadSearch.h"

#include <chrono>

namespace verda {

AI::AI() : worker(&AI::run, this) {}

AI::~AI()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
    playerList.clear();
}

void AI::clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    playerList.clear();
}

void AI::add(AIPlayer* player)
{
    std::lock_guard<std::mutex> lock(mutex);
    player->useClocks(clocksSet ? &clocks : nullptr);
    playerList.emplace_back(player);
}

void AI::tick()
{
    std::unique_lock<std::mutex> lock(mutex, std::try_to_lock);
    // In the game the worker may be searching; its decisions then wait for a later frame.
    // Without a pending player it is not searching but only holds the lock for a moment (it
    // starts, or wakes and finds nothing to do), and that tick waits for it rather than being
    // lost: a tool that waits for the searches counts on every tick taking its snapshots. A
    // synchronous AI's worker never searches, and every tick must count for a game to repeat
    // exactly, so that waits for the lock too. The player list changes only on this thread.
    if (!lock.owns_lock() && (synchronous || !anyPending()))
        lock.lock();
    if (!lock.owns_lock())
        return;
    for (const std::unique_ptr<AIPlayer>& player : playerList)
        player->tick();
    if (synchronous) {
        searchPending();
        return;
    }
    wake.notify_one();
}

void AI::suspend()
{
    // The players' status is the one value written while the worker searches: it makes a
    // running search stop at its next check. The list itself only changes on this thread.
    for (const std::unique_ptr<AIPlayer>& player : playerList)
        player->suspend();
    std::lock_guard<std::mutex> lock(mutex);
}

void AI::setSynchronous(bool value)
{
    std::lock_guard<std::mutex> lock(mutex);
    synchronous = value;
}

void AI::setSearchThreads(int threads)
{
    std::lock_guard<std::mutex> lock(mutex);
    searchThreads = threads;
}

void AI::setClocks(AIClocks value)
{
    std::lock_guard<std::mutex> lock(mutex);
    clocks = std::move(value);
    clocksSet = true;
    for (const std::unique_ptr<AIPlayer>& player : playerList)
        player->useClocks(&clocks);
}

void AI::keepDecisionTimes(bool keep)
{
    std::lock_guard<std::mutex> lock(mutex);
    timing = keep;
}

std::vector<double> AI::takeDecisionTimes()
{
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<double> taken;
    taken.swap(decisionTimes);
    return taken;
}

std::size_t AI::playerCount()
{
    std::lock_guard<std::mutex> lock(mutex);
    return playerList.size();
}

void AI::waitForSearches()
{
    std::unique_lock<std::mutex> lock(mutex);
    if (synchronous)
        return;
    // The worker may not have woken for the last tick yet: wake it again meanwhile.
    while (anyPending()) {
        wake.notify_one();
        searched.wait_for(lock, std::chrono::milliseconds(10));
    }
}

bool AI::anyPending() const
{
    for (const std::unique_ptr<AIPlayer>& player : playerList)
        if (player->currentStatus() == AIPending)
            return true;
    return false;
}

void AI::run()
{
    nameCurrentThread("verda-ai");
    // The search runs beside the frames and nothing waits for it: it thinks in the time the
    // frames leave free rather than taking a core from the drawing.
    lowerCurrentThreadPriority();
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        if (stopping)
            return;
        wake.wait(lock);
        if (!synchronous)
            searchPending();
        searched.notify_all();
    }
}

void AI::searchPending()
{
    // The lists live in the AI and are only cleared between passes: the game's worker runs a
    // pass every few frames and need not allocate for it.
    std::vector<AIPlayer*>& due = pass.due;
    std::vector<Move>& chosen = pass.chosen;
    std::vector<double>& spent = pass.spent;
    due.clear();
    for (const std::unique_ptr<AIPlayer>& player : playerList)
        if (player->currentStatus() == AIPending)
            due.push_back(player.get());
    chosen.assign(due.size(), Move{});
    spent.assign(due.size(), 0.0);
    const auto decide = [&due, &chosen, &spent](std::size_t k) {
        const auto started = std::chrono::steady_clock::now();
        chosen[k] = due[k]->decide(due[k]->searchDepth());
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
        spent[k] = took.count();
    };
    // Only synchronous searches use more threads: their clock stands still, so no budget cuts
    // them, and each player's decision is what one thread would make.
    if (synchronous && searchThreads > 1 && !due.empty()) {
        searchOnTwoThreads(pass, decide);
    } else {
        for (std::size_t k = 0; k < due.size(); ++k)
            decide(k);
    }
    for (std::size_t k = 0; k < due.size(); ++k) {
        due[k]->searched(chosen[k], spent[k]);
        if (timing)
            decisionTimes.push_back(spent[k]);
    }
}

} // namespace verda
