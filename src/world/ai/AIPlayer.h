#pragma once

#include "world/ai/AIClocks.h"
#include "world/ai/LastPly.h"
#include "world/ai/ModelPlies.h"
#include "world/ai/ModelStep.h"
#include "world/ai/Move.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace verda {

class RootBests;
class SharedRoot;

enum AIStatus {
    AIIdle = 0,      // waiting for the next tick to take a snapshot
    AIPending = 1,   // snapshot taken, the search has not run yet
    AIReady = 2,     // a decision waits to be carried out
    AISuspended = 3, // the level is going; nothing more happens until the player is destroyed
};

// What the player remembers of one race on one planet between searches.
struct SimCell {
    bool mayLink = true;   // had a tree there at the last snapshot and no growing link from it
    float penalty = 1.0f;  // 1.0 .. 1.1: raised when the race acts from the planet
};

// The computer's play for one race. The main thread ticks it: it carries out the last
// decision and takes a snapshot of the world; the AI's worker searches the snapshot with a
// negamax over a coarse model of the growth rules (a stack of model plies and their step).
// Every value the search reads is the player's own: the level's fixed data is copied at
// construction, what changes during play is copied by the snapshot. Players searched side by
// side on two threads write their ply counters on every move; each starts on a cache line of
// its own, so that one never sits beside the tail of another that its search reads as often.
class alignas(64) AIPlayer {
public:
    static constexpr int DefaultDepth = 3;
    static constexpr float Lost = -1000000.0f;
    static constexpr uint32_t BudgetMilliseconds = 2000;

    // Built right after the level's reach tables: copies the planets and races it plays on.
    explicit AIPlayer(int race, int depth = DefaultDepth);
    ~AIPlayer();
    AIPlayer(const AIPlayer&) = delete;
    AIPlayer& operator=(const AIPlayer&) = delete;

    // Main thread, under the AI's lock.
    // Carries out a ready decision, or takes a snapshot for the next search.
    void tick();
    // Copies the trees and links of the world into model ply 0.
    void snapshot();
    // The clocks to read; null means the process's millisecond clock for both.
    void useClocks(const AIClocks* clocks);
    // The least game time between two moves other than waiting; 0, as in the game, for no
    // limit. Held back by it, the player waits without thinking (the designers' simulator
    // plays the player's race so, at the pace of a person).
    void setPace(uint32_t milliseconds) { pace = milliseconds; }
    // Where the game time of every move other than waiting is appended (null for nowhere).
    void logMovesTo(std::vector<uint32_t>* log) { moveLog = log; }

    // The AI's lock guards everything of the player but its status, which says where it is
    // between a snapshot and the decision carried out.
    AIStatus currentStatus() const { return static_cast<AIStatus>(status.load()); }
    // Any thread, even while the worker searches: the player stops for good, a running
    // search at its next look.
    void suspend() { status = AISuspended; }
    // Worker, under the lock: a search chose `chosen` in `milliseconds` of wall time. The
    // decision waits for the next tick, unless the player was suspended meanwhile.
    void searched(const Move& chosen, double milliseconds);
    // The last decision a search handed over.
    const Move& lastDecision() const { return decision; }
    // Wall time of the last search (the AI orders searches side by side by it).
    double lastSearchMilliseconds() const { return searchMilliseconds; }
    // The depth the AI searches the player's decisions to.
    int searchDepth() const { return depth; }

    // Worker thread, under the AI's lock.
    // The best move for this race, searched d plies deep (one ply once the budget is spent).
    Move decide(int d);
    // The same decision with the root's moves shared by two threads (made on first use).
    SharedRoot& sharedRoot();
    // Negamax with alpha-beta: the value of the current model ply for race r to move.
    float search(float alpha, int r, int depth, float beta);
    // Race r's tree sizes minus everyone else's, at the current model ply.
    float evaluate(int r) const;
    // Race r's moves at the current model ply, wait first.
    void generateMoves(int r, std::vector<Move>& moves) const;
    // Pushes a model ply with race r's move made and one model step run.
    void apply(int r, const Move& move);
    // Drops the top model ply.
    void undo();
    // One model step of dt seconds' worth of growth on the current model ply.
    void simulate(float dt);

    int race() const { return raceIndex; }
    int planetCount() const { return static_cast<int>(facts().planets); }
    int raceCount() const { return static_cast<int>(facts().races); }
    // The current model ply: 0 is the snapshot, each move made on it one more.
    std::size_t ply() const { return plies.ply(); }
    // The entry of planet p and race r at the current model ply.
    SimEntry entry(int p, int r) const { return plies.entry(facts().entryOf(p, r)); }
    // Overwrites an entry of the current model ply (tests and tools set up positions so).
    void setEntry(int p, int r, const SimEntry& value);
    // The links of the current model ply, and the same overwritten.
    std::vector<LinkRecord> links() const;
    // The whole stack of model plies (tests check that a move and its undo leave it as it was).
    const ModelPlies& modelPlies() const { return plies; }
    void setLinks(const std::vector<LinkRecord>& list);
    SimCell& cell(int p, int r) { return cells[facts().entryOf(p, r)]; }
    // Race r has a tree of positive size somewhere at the current model ply.
    bool presentInModel(int r) const { return plies.present(static_cast<std::size_t>(r)); }
    // Whether a race had trees at the last snapshot.
    bool hadTrees(int r) const { return raceHasTrees[static_cast<std::size_t>(r)] != 0; }

private:
    friend class SharedRoot; // searches the root on the player and on a helper copy of it

    class MoveCursor;
    // A copy of `source` to search part of its root's moves on a second thread: the level's
    // fixed data and scratch of the same sizes; followRoot copies the position.
    struct RootHelperCopy {};
    AIPlayer(const AIPlayer& source, RootHelperCopy);

    // A link a race had to give up between a planet and another.
    struct Abandoned {
        int32_t race;
        int32_t other;
        float length;
    };
    // The best (root move, answering race) pair a root search has found: the value, and the
    // pair's place in the order of the root's moves and races (-1 for none).
    struct RootChoice {
        float best = Lost;
        int move = -1;
        int answer = -1;
        bool stopped = false; // the player was suspended meanwhile
    };

    // The level's fixed data, which the model step holds.
    const LevelFacts& facts() const { return step.levelFacts(); }
    uint32_t gameNow() const;
    uint32_t searchNow() const;
    // The repeat penalties of the planets where the race has a tree wear off while it waits.
    void wearOffPenalties(uint32_t elapsed);
    // Whether the pace still holds the player back at this game time.
    bool heldBack(uint32_t now) const { return pace > 0 && moved && now - lastMove < pace; }

    // Room for the model plies and move lists of a search d plies deep.
    void makeRoomForDepth(int d);
    // Searches the root moves of the current ply that `next` hands out, in the order it
    // hands them out, d plies deep (one once the budget, counted from t0, is spent). With
    // `bests`, as thread `self` of a shared root: the other thread's best bounds the search too.
    RootChoice searchRootMoves(const std::vector<Move>& moves, std::atomic<std::size_t>& next, int d, uint32_t t0,
                               RootBests* bests = nullptr, int self = 0);
    // The last ply: every move of race r valued by the model step alone.
    float searchLastPly(float alpha, int r, float beta);
    // The player was suspended: every search stops at its next look.
    bool stopped() const { return stopSignal->load() == AISuspended; }
    // Copies the source's current model ply, links, repeat penalties and snapshot as this
    // helper's ply 0.
    void followRoot(const AIPlayer& source);

    // The player's state; the AI's lock guards everything but status.
    int raceIndex;
    int depth;
    uint32_t lastTick;
    std::vector<SimCell> cells; // per entry
    Move decision;
    std::atomic<int> status{AIIdle};
    ModelStep step; // with the level's fixed data
    ModelPlies plies;
    LastPly lastPly;
    // What the snapshot copies for the worker besides the trees and links.
    std::vector<char> raceHasTrees;
    std::vector<std::vector<Abandoned>> abandoned; // per planet
    // The moves of each model ply, kept so that a search allocates nothing once warm.
    std::vector<std::vector<Move>> moveLists;
    // Move generation's scratch, planets × planets: the pairs the race links either way.
    mutable std::vector<char> linked;
    const AIClocks* clocks = nullptr;
    // The status whose AISuspended stops a search: the player's own, or for a helper its
    // source's.
    const std::atomic<int>* stopSignal = &status;
    std::unique_ptr<SharedRoot> root; // made on the first shared decision
    uint32_t pace = 0;
    std::vector<uint32_t>* moveLog = nullptr;
    double searchMilliseconds = 0.0;
    bool moved = false;    // a move other than waiting has been made
    uint32_t lastMove = 0; // ... at this game time
};

} // namespace verda
