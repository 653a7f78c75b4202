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

// A computer with one player, the playout's game time, and what the watch told.
class PlayoutWatchThreads : public ::testing::Test {
protected:
    PlayoutWatchThreads() { ai.add(player); }

    PlayoutWatch::Progress listener()
    {
        return [this](uint32_t game, uint32_t wall) {
            std::lock_guard<std::mutex> lock(mutex);
            gameTimes.push_back(game);
            wallTimes.push_back(wall);
        };
    }
    std::size_t told()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return gameTimes.size();
    }

    AI ai;
    AIPlayer* player = new AIPlayer(0); // the AI's
    std::atomic<uint32_t> gameTime{4000};
    std::mutex mutex;
    std::vector<uint32_t> gameTimes;
    std::vector<uint32_t> wallTimes;
};

TEST_F(PlayoutWatchThreads, TellsTheProgressAndStopsTheSearchesAtTheLimit)
{
    const auto start = Clock::now();
    {
        const PlayoutWatch watch(ai, gameTime, listener(), 20, 300);
        // The playout's thread, busy as in a long search, looks only now and then.
        while (!watch.stopped() && Clock::now() - start < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(milliseconds(5));
            gameTime += 20;
        }
        EXPECT_TRUE(watch.stopped());
        EXPECT_GE(Clock::now() - start, milliseconds(300)) << "not before the limit";
        EXPECT_EQ(player->currentStatus(), AISuspended) << "the searches are stopped";
    }
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_GE(gameTimes.size(), 3u) << "a progress every 20 ms until the limit";
    EXPECT_LT(gameTimes.size(), 16u) << "and none after it, nor faster";
    EXPECT_GT(gameTimes.front(), 4000u);
    for (std::size_t i = 1; i < gameTimes.size(); ++i) {
        EXPECT_GE(gameTimes[i], gameTimes[i - 1]);
        EXPECT_GT(wallTimes[i], wallTimes[i - 1]);
    }
    EXPECT_LT(wallTimes.back(), 300u);
}

TEST_F(PlayoutWatchThreads, WithoutALimitItOnlyTellsUntilThePlayoutEnds)
{
    {
        const PlayoutWatch watch(ai, gameTime, listener(), 10, 0);
        std::this_thread::sleep_for(milliseconds(100));
        EXPECT_FALSE(watch.stopped());
    }
    const std::size_t whileWatched = told();
    EXPECT_GE(whileWatched, 2u);
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(told(), whileWatched) << "nothing is told once the watch has ended";
    EXPECT_NE(player->currentStatus(), AISuspended);
}

} // namespace
} // namespace verda
