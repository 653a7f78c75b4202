#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace verda {

enum AIStatus {
    AIIdle = 0,      // waiting for the next tick to take a snapshot
    AIPending = 1,   // snapshot taken, the search has not run yet
    AIReady = 2,     // a decision waits to be carried out
    AISuspended = 3, // the level is going; nothing more happens until the player is destroyed
};

enum AIMoveKind {
    MoveWait = 0,
    MoveLink = 1,
    MoveWithdraw = 2,
};

// What one race does next: wait, start a link from one planet to another, or withdraw one.
struct Move {
    int32_t kind = MoveWait;
    int32_t from = -1;     // planet index
    int32_t to = -1;       // planet index
    float distance = 0.0f; // a link's reach distance
    int32_t record = 0;    // a withdrawal's record, counted from the start of its model level

    bool operator==(const Move& other) const
    {
        return kind == other.kind && from == other.from && to == other.to && distance == other.distance &&
               record == other.record;
    }
};

// One race on one planet in the model: its tree's size (negative = no tree), the wood it can
// still spend on links, and its link count.
struct SimEntry {
    float size = -1.0f;
    float avail = -1.0f;
    int32_t links = 0;
};

// What the player remembers of one race on one planet between searches, and model scratch.
struct SimCell {
    bool mayLink = true;   // had a tree there at the last snapshot and no growing link from it
    float penalty = 1.0f;  // 1.0 .. 1.1: raised when the race acts from the planet
    float outflow = 0.0f;
    float inflow = 0.0f;
};

// A link in the model.
struct LinkRecord {
    int32_t race;
    int32_t from;
    int32_t to;
    float length;
    bool mature; // may be withdrawn
};

// The time sources the computer reads: the game clock (when decisions are carried out and
// the repeat penalty decays) and the clock of a search's 2-second budget. Both are the
// process's millisecond clock in the game; tools and tests give their own.
struct AIClocks {
    std::function<uint32_t()> game;
    std::function<uint32_t()> search;
};

// The computer's play for one race. The main thread ticks it: it carries out the last
// decision and takes a snapshot of the world; the AI's worker searches the snapshot with a
// negamax over a coarse model of the growth rules. Every value the search reads is the
// player's own: the level's fixed data is copied at construction, what changes during play
// is copied by the snapshot.
class AIPlayer {
public:
    static constexpr int DefaultDepth = 3;
    static constexpr float Lost = -1000000.0f;
    static constexpr uint32_t BudgetMilliseconds = 2000;

    // Built right after the level's reach tables: copies the planets and races it plays on.
    explicit AIPlayer(int race, int depth = DefaultDepth);
    AIPlayer(const AIPlayer&) = delete;
    AIPlayer& operator=(const AIPlayer&) = delete;

    // Main thread, under the AI's lock.
    // Carries out a ready decision, or takes a snapshot for the next search.
    void tick();
    // Copies the trees and links of the world into model level 0.
    void snapshot();
    // The clocks to read; null means the process's millisecond clock for both.
    void useClocks(const AIClocks* clocks);

    // Worker thread, under the AI's lock.
    // The best move for this race, searched d plies deep (one ply once the budget is spent).
    Move decide(int d);
    // Negamax with alpha-beta: the value of the current model level for race r to move.
    float search(float alpha, int r, int depth, float beta);
    // Race r's tree sizes minus everyone else's, at the current model level.
    float evaluate(int r) const;
    // Race r's moves at the current model level, wait first.
    void generateMoves(int r, std::vector<Move>& moves) const;
    // Pushes a model level with race r's move made and one model step run.
    void apply(int r, const Move& move);
    // Drops the top model level.
    void undo();
    // One model step of dt seconds' worth of growth on the current model level.
    void simulate(float dt);

    int race() const { return raceIndex; }
    int planetCount() const { return planetTotal; }
    int raceCount() const { return raceTotal; }
    // The entry or cell of planet p and race r (entries at the current model level).
    SimEntry& entry(int p, int r) { return entries[blockStart() + index(p, r)]; }
    const SimEntry& entry(int p, int r) const { return entries[blockStart() + index(p, r)]; }
    SimCell& cell(int p, int r) { return cells[index(p, r)]; }
    // Race r has a tree of positive size somewhere at the current model level.
    bool presentInModel(int r) const;
    // Whether a race had trees at the last snapshot.
    bool hadTrees(int r) const { return raceHasTrees[static_cast<std::size_t>(r)] != 0; }
    // The longest link between planets j and q that race r had to give up, or -1.
    float abandonedLength(int r, int j, int q) const;

    // The player's state; the AI's lock guards everything but status.
    int depth;
    int level = 0;
    int stride;
    uint32_t lastTick;
    std::vector<SimEntry> entries;
    std::vector<SimCell> cells;
    std::vector<LinkRecord> records;
    std::vector<int32_t> starts;
    Move decision;
    std::atomic<int> status{AIIdle};

private:
    struct Reach {
        int32_t planet;
        float distance;
    };
    struct Abandoned {
        int32_t race;
        int32_t other;
        float length;
    };

    std::size_t index(int p, int r) const { return static_cast<std::size_t>(p) * raceTotal + r; }
    std::size_t blockStart() const { return static_cast<std::size_t>(level) * stride; }
    uint32_t gameNow() const;
    uint32_t searchNow() const;
    // Marks in `linked` every planet that race r links with planet j at this level.
    void markLinked(int r, int j) const;
    // Recomputes which races have a tree of positive size at the current model level.
    void updatePresence();
    void shareCapacity(int p);

    int raceIndex;
    int planetTotal;
    int raceTotal;
    // The level's fixed data, copied at construction.
    std::vector<float> capacity;
    std::vector<float> rich;
    std::vector<std::vector<Reach>> reach;
    std::vector<float> grow;
    std::vector<float> weakness;
    // What the snapshot copies for the worker.
    std::vector<char> raceHasTrees;
    std::vector<std::vector<Abandoned>> abandoned;
    // The moves of each model level, kept so that a search allocates nothing once warm.
    std::vector<std::vector<Move>> moveLists;
    // For each model level and race: has a tree of positive size (kept by apply and undo).
    std::vector<char> presence;
    // Move generation's scratch: the planets linked with the one being looked at.
    mutable std::vector<char> linked;
    const AIClocks* clocks = nullptr;
};

} // namespace verda
