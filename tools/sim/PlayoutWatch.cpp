#include "PlayoutWatch.h"

#include "world/ai/AI.h"

#include <algorithm>

namespace verda {

PlayoutWatch::PlayoutWatch(AI& ai, const std::atomic<uint32_t>& gameTime, Progress progress,
                           uint32_t everyMilliseconds, uint32_t wallLimitMilliseconds)
    : ai(ai), gameTime(gameTime), progress(std::move(progress)), every(std::max<uint32_t>(everyMilliseconds, 1)),
      limit(wallLimitMilliseconds)
{
    if (this->progress || limit > 0)
        watcher = std::thread(&PlayoutWatch::run, this);
}

PlayoutWatch::~PlayoutWatch()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        over = true;
    }
    ended.notify_all();
    if (watcher.joinable())
        watcher.join();
}

void PlayoutWatch::run()
{
    using std::chrono::milliseconds;
    std::unique_lock<std::mutex> lock(mutex);
    for (uint32_t next = every;; next += every) {
        // Woken at the next progress, or at the limit when that comes first.
        const uint32_t wake = !progress ? limit : limit > 0 ? std::min(next, limit) : next;
        if (ended.wait_until(lock, start + milliseconds(wake), [this] { return over; }))
            return;
        if (limit > 0 && wake == limit) {
            limitReached = true;
            // The players' status stops a search at its next check; the playout's thread then
            // finds the level stopped when its frame ends.
            lock.unlock();
            ai.suspend();
            return;
        }
        progress(gameTime.load(), static_cast<uint32_t>(std::chrono::duration_cast<milliseconds>(
                                      std::chrono::steady_clock::now() - start).count()));
    }
}

} // namespace verda
