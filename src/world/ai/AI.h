#pragma once

#include "world/ai/AIClocks.h"
#include "world/ai/AIPlayer.h"
#include "world/ai/SearchPass.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace verda {

// The computer opponent: one AIPlayer for each race the computer plays, and the worker
// thread that searches for their decisions. The worker holds the lock for a whole pass of
// searches; the main thread only try-locks it once a frame, so the game never waits for a
// search, and waits for it only to clear, add or suspend players.
class AI {
public:
    // Starts the worker.
    AI();
    // Stops and joins the worker, then destroys the players still listed.
    ~AI();
    AI(const AI&) = delete;
    AI& operator=(const AI&) = delete;

    // Destroys every player of the last level.
    void clear();
    // Takes ownership of a player; it is ticked after the ones added before it.
    void add(AIPlayer* player);
    // Once per frame with simulation steps: carries out ready decisions and takes snapshots
    // for new searches. Does nothing when the worker is busy searching.
    void tick();
    // Stops every search: returns only once the worker is not searching. The players then
    // do nothing until the next clear.
    void suspend();

    // Runs the searches on the calling thread inside tick, so that a game repeats exactly
    // (the designers' simulator and tests). The worker then stays asleep.
    void setSynchronous(bool synchronous);
    // How many threads synchronous searches may use (1 until set). With 2 or more, the players
    // due in the same tick are searched on two threads, the costliest with its root's moves
    // shared by both (TwoThreadSearch.h). Synchronous searches run on game time, whose
    // clock stands still during them, so every decision stays the same. The worker's searches
    // in the game always use the worker alone.
    void setSearchThreads(int threads);
    // The clocks the players read (the process's millisecond clock until set).
    void setClocks(AIClocks clocks);
    // Starts or stops keeping every decision's duration, in milliseconds of wall time.
    void keepDecisionTimes(bool keep);
    // The decision durations kept since the last call.
    std::vector<double> takeDecisionTimes();
    std::size_t playerCount();
    // Waits until the worker has searched for every pending player. Never in the game,
    // whose frames must not wait: a tool uses it to let game time stand still while the
    // computer thinks, as the synchronous searches do.
    void waitForSearches();

private:
    // Whether a player waits for its search (the statuses may be read without the lock).
    bool anyPending() const;
    void run();
    // One pass of searches for every pending player; the lock is held.
    void searchPending();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable searched; // the worker has finished a pass
    bool stopping = false;
    bool synchronous = false;
    bool timing = false;
    int searchThreads = 1;
    std::vector<double> decisionTimes;
    SearchPass pass;
    std::vector<std::unique_ptr<AIPlayer>> playerList;
    AIClocks clocks;
    bool clocksSet = false;
    std::thread worker; // last: it starts once everything above is built
};

} // namespace verda
