#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace verda {

class AI;

// A thread beside a level's playout, for the levels whose computer thinks for minutes on end:
// it tells how far the playout has got every so often, and at the wall-clock limit it stops
// the computer's searches (a search running then is cut short) so that the playout can end.
class PlayoutWatch {
public:
    using Progress = std::function<void(uint32_t gameMilliseconds, uint32_t wallMilliseconds)>;

    // Watches the playout whose game time is `gameTime` and whose computer is `ai` (its
    // players all added). No thread is started when there is neither a progress to tell nor
    // a limit (0).
    PlayoutWatch(AI& ai, const std::atomic<uint32_t>& gameTime, Progress progress, uint32_t everyMilliseconds,
                 uint32_t wallLimitMilliseconds);
    // Ends the watch; the playout is over.
    ~PlayoutWatch();
    PlayoutWatch(const PlayoutWatch&) = delete;
    PlayoutWatch& operator=(const PlayoutWatch&) = delete;

    // The wall-clock limit has passed and the searches are stopped.
    bool stopped() const { return limitReached.load(); }

private:
    void run();

    AI& ai;
    const std::atomic<uint32_t>& gameTime;
    Progress progress;
    uint32_t every;
    uint32_t limit;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::atomic<bool> limitReached{false};
    std::mutex mutex;
    std::condition_variable ended;
    bool over = false;
    std::thread watcher; // last: it starts once everything above is set
};

} // namespace verda
