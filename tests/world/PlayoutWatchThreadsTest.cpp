// The watch beside verda-sim's playout: it tells how far the playout has got from a thread of
// its own, while the playout's thread is busy, and at the wall-clock limit it stops the
// computer's searches so that the playout ends.

#include "PlayoutWatch.h"
#include "world/ai/AI.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace verda {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Heard {
    std::mutex mutex;
    std::vector<uint32_t> gameTimes;
    std::vector<uint32_t> wallTimes;

    PlayoutWatch::Progress listener()
    {
        return [this](uint32_t game, uint32_t wall) {
            std::lock_guard<std::mutex> lock(mutex);
            gameTimes.push_back(game);
            wallTimes.push_back(wall);
        };
    }
};

TEST(PlayoutWatchThreads, TellsTheProgressAndStopsTheSearchesAtTheLimit)
{
    AI ai;
    auto* player = new AIPlayer(0);
    ai.add(player);
    std::atomic<uint32_t> gameTime{4000};
    Heard heard;
    const auto start = Clock::now();
    {
        const PlayoutWatch watch(ai, gameTime, heard.listener(), 20, 300);
        // The playout's thread, busy as in a long search, looks only now and then.
        while (!watch.stopped() && Clock::now() - start < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(milliseconds(5));
            gameTime += 20;
        }
        EXPECT_TRUE(watch.stopped());
        EXPECT_GE(Clock::now() - start, milliseconds(300)) << "not before the limit";
        EXPECT_EQ(player->currentStatus(), AISuspended) << "the searches are stopped";
    }
    std::lock_guard<std::mutex> lock(heard.mutex);
    ASSERT_GE(heard.gameTimes.size(), 3u) << "a progress every 20 ms until the limit";
    EXPECT_LT(heard.gameTimes.size(), 16u) << "and none after it, nor faster";
    EXPECT_GT(heard.gameTimes.front(), 4000u);
    for (std::size_t i = 1; i < heard.gameTimes.size(); ++i) {
        EXPECT_GE(heard.gameTimes[i], heard.gameTimes[i - 1]);
        EXPECT_GT(heard.wallTimes[i], heard.wallTimes[i - 1]);
    }
    EXPECT_LT(heard.wallTimes.back(), 300u);
}

TEST(PlayoutWatchThreads, WithoutALimitItOnlyTellsUntilThePlayoutEnds)
{
    AI ai;
    auto* player = new AIPlayer(0);
    ai.add(player);
    std::atomic<uint32_t> gameTime{0};
    Heard heard;
    {
        const PlayoutWatch watch(ai, gameTime, heard.listener(), 10, 0);
        std::this_thread::sleep_for(milliseconds(100));
        EXPECT_FALSE(watch.stopped());
    }
    const std::size_t told = [&] {
        std::lock_guard<std::mutex> lock(heard.mutex);
        return heard.gameTimes.size();
    }();
    EXPECT_GE(told, 2u);
    std::this_thread::sleep_for(milliseconds(50));
    std::lock_guard<std::mutex> lock(heard.mutex);
    EXPECT_EQ(heard.gameTimes.size(), told) << "nothing is told once the watch has ended";
    EXPECT_NE(player->currentStatus(), AISuspended);
}

} // namespace
} // namespace verda
