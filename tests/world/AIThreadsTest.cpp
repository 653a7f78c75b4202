// The computer opponent's worker thread beside the main thread. These tests also run under
// ThreadSanitizer.

#include "AIFixture.h"

#include "platform/ThreadTimes.h"

#include <sys/resource.h>

#include <chrono>
#include <thread>

namespace verda {
namespace {

using Clock = std::chrono::steady_clock;

// Waits until a condition holds, for at most a few seconds.
template <typename Condition>
bool eventually(Condition condition)
{
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class AIThreads : public AIFixture {
protected:
    // The large level: thirty planets and four races.
    void loadLarge() { ASSERT_TRUE(loadFixture("large.level")); }
};

// The worker searches while the main thread goes on; a ready decision is carried out on a
// later tick.
TEST_F(AIThreads, WorkerDecidesAndTheMainThreadCarriesItOut)
{
    AI ai;
    ai.setClocks(clocks);
    Race* ours = addRace();
    Race* theirs = addRace();
    Planet* home = addPlanet({0, 0}, 1.0f);
    addPlanet({3, 0}, 1.0f);
    Planet* far = addPlanet({6, 0}, 1.0f);
    Tree* tree = plant(ours, home, 20.0f);
    plant(theirs, far, 20.0f);
    buildReachTables();
    auto* p = new AIPlayer(0, 2);
    ai.add(p);
    ai.tick();
    ASSERT_TRUE(eventually([&] {
        ai.tick();
        return !tree->outgoing.empty();
    })) << "the computer never linked from its big tree";
    ai.suspend();
    EXPECT_EQ(p->currentStatus(), AISuspended);
}

// A tool may let game time stand still while the worker thinks: after the wait every
// snapshot taken has its decision ready, tick after tick.
TEST_F(AIThreads, ToolWaitsForTheWorkerToDecide)
{
    loadLarge();
    simulation.ai().clear();
    AI ai;
    ai.setClocks(clocks);
    std::vector<AIPlayer*> players;
    for (int race = 0; race < 4; ++race) {
        players.push_back(new AIPlayer(race, 2));
        ai.add(players.back());
    }
    for (int round = 0; round < 5; ++round) {
        ai.tick(); // snapshots
        ai.waitForSearches();
        for (const AIPlayer* p : players)
            EXPECT_EQ(p->currentStatus(), AIReady) << round;
        ai.tick(); // carries the decisions out
        for (const AIPlayer* p : players)
            EXPECT_EQ(p->currentStatus(), AIIdle) << round;
    }
}

// Leaving a level while a search runs stops the search at its next look at the status:
// suspend returns promptly, the player stays suspended and the search's result is dropped.
TEST_F(AIThreads, SuspendStopsARunningSearchPromptly)
{
    loadLarge();
    simulation.ai().clear();
    // Deep enough to take far longer than the test, with a search clock that never moves
    // so the budget cannot cut it short.
    AI ai;
    ai.setClocks(clocks);
    auto* p = new AIPlayer(1, 7);
    ai.add(p);
    ai.tick();
    ASSERT_EQ(p->currentStatus(), AIPending);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto started = Clock::now();
    ai.suspend();
    const auto took = Clock::now() - started;
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_EQ(p->currentStatus(), AISuspended);
    EXPECT_EQ(p->lastDecision(), Move{}) << "the dropped search left no decision";
    ai.tick();
    EXPECT_EQ(p->currentStatus(), AISuspended) << "a suspended player does nothing more";
    EXPECT_TRUE(planets[0]->trees.at(0)->outgoing.empty());
}

// The search runs at a lower priority than the thread that draws, so on a machine with few
// cores it thinks in the time the frames leave free instead of delaying them.
TEST_F(AIThreads, WorkerYieldsTheCoresToTheFrames)
{
    AI ai;
    const int ours = getpriority(PRIO_PROCESS, 0);
    int worker = ours;
    EXPECT_TRUE(eventually([&] {
        for (const ThreadTime& thread : threadTimes())
            if (thread.name == "verda-ai")
                worker = getpriority(PRIO_PROCESS, static_cast<id_t>(thread.id));
        return worker > ours;
    }));
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), ours) << "only the worker is lowered";
}

// Clearing, adding and destroying at any moment of the worker's pass never deadlocks, and
// a player is never used after the clear that destroyed it.
TEST_F(AIThreads, ClearingAndDestroyingNeverDeadlock)
{
    loadLarge();
    simulation.ai().clear();
    for (int round = 0; round < 40; ++round) {
        AI ai;
        ai.setClocks(clocks);
        for (int race = 0; race < 4; ++race)
            ai.add(new AIPlayer(race, 1 + round % 2));
        for (int frame = 0; frame < round % 7; ++frame) {
            ai.tick();
            std::this_thread::sleep_for(std::chrono::microseconds(200 * (round % 5)));
        }
        switch (round % 4) {
        case 0:
            ai.clear();
            break;
        case 1:
            ai.suspend();
            ai.clear();
            ai.add(new AIPlayer(2));
            ai.tick();
            break;
        case 2:
            ai.suspend();
            break;
        default:
            break; // destroyed in the middle of whatever it does
        }
    }
    SUCCEED();
}

// A level played by the game with the worker thread: the computer races spread over new
// planets while the simulation never waits for them.
TEST_F(AIThreads, ComputerRacesExpandInAThreadedGame)
{
    loadLarge();
    std::vector<std::size_t> startTrees;
    for (const Race* race : races)
        startTrees.push_back(race->trees.size());
    uint32_t gameTime = 0;
    AIClocks stepped;
    stepped.game = [&gameTime] { return gameTime; };
    stepped.search = [] { return millisecondsSinceStart(); };
    simulation.ai().setClocks(stepped);
    simulation.ai().setSynchronous(false);
    for (int frame = 0; frame < 3000 && simulation.result() == LevelResult::Undecided; ++frame) {
        gameTime += 20;
        const auto started = Clock::now();
        simulation.advance(20);
        EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(200)) << "the frame waited for a search";
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    for (std::size_t r = 1; r < races.size(); ++r)
        EXPECT_GT(races[r]->trees.size(), startTrees[r]) << "race " << r;
}

} // namespace
} // namespace verda
