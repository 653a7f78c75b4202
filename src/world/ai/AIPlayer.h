#pragma once

#include "world/ai/LastPlyMemo.h"
#include "world/ai/RootBests.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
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

// What the player remembers of one race on one planet between searches.
struct SimCell {
    bool mayLink = true;   // had a tree there at the last snapshot and no growing link from it
    float penalty = 1.0f;  // 1.0 .. 1.1: raised when the race acts from the planet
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
// is copied by the snapshot. Players searched side by side on two threads write their model
// level counters on every move; each starts on a cache line of its own, so that one never
// sits beside the tail of another that its search reads as often.
class alignas(64) AIPlayer {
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
    // The same decision with the root's moves shared by two threads (SharedRoot.cpp). Only
    // where the 2 s budget cannot cut a search, because its clock stands still during one (the
    // synchronous AI of verda-sim --deterministic): the budget then never runs out, and the
    // decision is the one a single thread makes. Never in the game, whose opponent has one
    // worker beside the drawing.
    // For a caller that keeps two threads busy with it and other work: beginSharedRoot first,
    // on one thread; then searchSharedRoot for the player's own part and for its helper's, one
    // on each thread, side by side or one after the other (a part that comes late finds fewer
    // moves left, or none); then endSharedRoot, once both have returned, for the move.
    void beginSharedRoot(int d);
    void searchSharedRoot(bool helper);
    Move endSharedRoot();
    // All three on this thread and one more.
    Move decideOnTwoThreads(int d);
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
    // The entry of planet p and race r at the current model level.
    SimEntry entry(int p, int r) const;
    // Overwrites an entry of the current model level (tests and tools set up positions so).
    void setEntry(int p, int r, const SimEntry& value);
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
    std::vector<SimCell> cells;
    std::vector<LinkRecord> records;
    std::vector<int32_t> starts;
    Move decision;
    std::atomic<int> status{AIIdle};
    // The least game time between two moves other than waiting; 0, as in the game, for no
    // limit. Held back by it, the player waits without thinking (the designers' simulator
    // plays the player's race so, at the pace of a person).
    uint32_t pace = 0;
    // When set, the game time of every move other than waiting is appended here.
    std::vector<uint32_t>* moveLog = nullptr;
    // Wall time of the last search, in milliseconds (the AI orders searches side by side by it).
    double lastSearchMilliseconds = 0.0;

private:
    // A copy of `source` to search part of its root's moves on a second thread: the level's
    // fixed data and scratch of the same sizes; followRoot copies the position.
    struct RootHelperCopy {};
    AIPlayer(const AIPlayer& source, RootHelperCopy);

    struct Reach {
        int32_t planet;
        float distance;
    };
    struct Abandoned {
        int32_t race;
        int32_t other;
        float length;
    };
    // One model level's entries, struct-of-arrays: entry p × races + r of each array.
    struct Block {
        float* size;
        float* avail;
        int32_t* links;
    };
    // The last sharing of each planet that several races may hold, from one model level: who
    // may be there, their sizes and incoming wood before, their sizes after. The positions a
    // level holds one after another share out most planets from the same inputs.
    struct SharingMemo {
        std::vector<uint64_t> here; // per planet; 0 for none yet
        std::vector<float> size;    // per entry: before the sharing
        std::vector<float> inflow;
        std::vector<float> shared;  // per entry: after it
    };
    // What every move from one model level has in common: which races may have a tree on
    // each planet, and what each tree makes in the model step that follows the move. Only
    // the one or two entries a move changes need their production worked out again.
    struct StepBase {
        bool ready = false;              // false once the level's entries change
        float dt = 0.0f;
        // A number of its own each time the step is worked out: while it stays, the level
        // holds the same position.
        uint64_t serial = 0;
        // The serial of the level below when this level was made from it by waiting, else 0.
        uint64_t waitedFrom = 0;
        bool occupantsKnown = false;     // left by the step that made the level
        std::vector<uint64_t> occupants; // per planet: bit r when race r's size or avail is >= 0
        std::vector<int32_t> occupied;   // the planets with occupants, in index order
        std::vector<float> outflow;      // per entry: sent along each of its links
        std::vector<float> inflow;       // per entry: kept by the tree itself
        // The entries with wood, whose production was last worked out from this wood (NaN
        // for none) and these links, in a step of producedDt: kept over the positions the
        // level holds.
        std::vector<std::size_t> produced;
        std::vector<float> producedAvail;
        std::vector<int32_t> producedLinks;
        float producedDt = 0.0f;
        SharingMemo sharings; // of the steps from this level, waiting's included
        // The step as waiting leaves it, which the last ply's moves only change here and
        // there (worked out when the last ply first needs it).
        bool settled = false;
        std::vector<std::size_t> linkFrom; // per link record of the level: its source entry
        std::vector<std::size_t> linkTo;   // ... and its target entry
        // Per entry, its links as indices into linkFrom/linkTo, in record order: those it
        // sends wood along (outLinks[outStart[i] .. outStart[i + 1]]) and those that bring it
        // wood. Listed when the first move other than waiting is valued: a cut-off often
        // comes before.
        bool linksIndexed = false;
        std::vector<int32_t> outStart;
        std::vector<int32_t> outLinks;
        std::vector<int32_t> inStart;
        std::vector<int32_t> inLinks;
        std::vector<int32_t> inFrom;     // per place of inLinks: that link's source entry
        mutable std::vector<float> sent; // outflow, as the move being valued changes it
        std::vector<float> received;     // per entry: inflow once the links have carried
        std::vector<float> shared;       // per entry: size once the planets are shared
        std::vector<float> prefix;       // per planet, scoreWidth races: each race's score over the planets before it
        std::vector<int32_t> positive;   // per race: its entries of positive size
        // The same scores in double, as each race's total size (own) and everyone's (mass):
        // race r's score is close to 2 × own[r] - mass.
        std::vector<double> own;
        double mass = 0.0;
    };
    // What a move changes in the level it is made from: the entries of its source and of a
    // target that gains a tree, and one link record added or removed.
    struct MoveChange {
        int count = 0;
        std::size_t at[2];
        SimEntry value[2];
        float outflow[2]; // their production in the step after the move
        float inflow[2];
        bool adds = false;
        LinkRecord added;  // appended after the level's records
        int32_t removed = -1; // counted from the level's first record; the last takes its place
        void change(std::size_t i, const SimEntry& e)
        {
            at[count] = i;
            value[count++] = e;
        }
    };
    // The last ply's view of a position: who is left and what each race would score there.
    // The scores are summed only for a move that may count; before that, their estimate in
    // double tells how high each could be.
    struct Outcome {
        std::vector<char> present;
        std::vector<float> score;      // valid once scored
        bool scored = false;
        std::vector<int32_t> positive; // scratch: each race's entries of positive size
        std::vector<double> own;       // estimate: each race's total size
        double mass = 0.0;             // ... everyone's
        double margin = 0.0;           // ... and how far a float score may be from 2 × own - mass
    };

    // Race r's moves at the current model level, one at a time in generateMoves' order, so
    // that a search cut off after a few moves has not made the others. Only one cursor may
    // exist at a time: it marks the race's links in the shared `linked` table.
    class MoveCursor {
    public:
        MoveCursor(const AIPlayer& player, int r);
        ~MoveCursor();
        MoveCursor(const MoveCursor&) = delete;
        MoveCursor& operator=(const MoveCursor&) = delete;
        // The next move; false when there are no more.
        bool next(Move& move);

    private:
        enum Phase { Waiting, Withdrawing, Linking, Done };
        bool nextLink(Move& move);

        const AIPlayer& player;
        int r;
        Phase phase = Waiting;
        std::size_t record;   // the next link record to look at
        int planet = -1;      // the planet whose reach list is walked
        std::size_t target = 0; // the next entry of that list
        float avail = 0.0f;   // the wood of the race's tree there
        bool gaveUpAny = false; // any link given up from there
        bool marked = false;
    };

    std::size_t index(int p, int r) const { return static_cast<std::size_t>(p) * raceTotal + r; }
    Block block(int modelLevel);
    const float* sizesAt(int modelLevel) const;
    uint32_t gameNow() const;
    uint32_t searchNow() const;
    // The repeat penalties of the planets where the race has a tree wear off while it waits.
    void wearOffPenalties(uint32_t elapsed);
    // Whether the pace still holds the player back at this game time.
    bool heldBack(uint32_t now) const { return pace > 0 && moved && now - lastMove < pace; }

    // Search (AIPlayerSearch.cpp).
    // The best (root move, answering race) pair a root search has found: the value, and the
    // pair's place in the order of the root's moves and races (-1 for none).
    struct RootChoice {
        float best = Lost;
        int move = -1;
        int answer = -1;
        bool stopped = false; // the player was suspended meanwhile
    };
    // Room for the model levels and move lists of a search d plies deep.
    void makeRoomForDepth(int d);
    // Searches the root moves of the current level that `next` hands out, in the order it
    // hands them out, d plies deep (one once the budget, counted from t0, is spent). With
    // `bests`, as thread `self` of a shared root: the other thread's best bounds the search too.
    RootChoice searchRootMoves(const std::vector<Move>& moves, std::atomic<std::size_t>& next, int d, uint32_t t0,
                               RootBests* bests = nullptr, int self = 0);
    // The last ply: every move of race r valued by the model step alone.
    float searchLastPly(float alpha, int r, float beta);
    // The player was suspended: every search stops at its next look.
    bool stopped() const { return stopSignal->load() == AISuspended; }

    // The root on two threads (SharedRoot.cpp): its moves, handed out one at a time to the
    // player and its helper, and what each part found.
    struct SharedRoot {
        std::vector<Move> moves;
        int depth = 0;
        uint32_t t0 = 0;
        bool helped = false; // more than one move: the helper follows the root
        std::atomic<std::size_t> next{0};
        RootBests bests;
        RootChoice own;
        RootChoice helper;
    };
    // Copies the source's current model level, link records, repeat penalties and snapshot
    // as this helper's level 0.
    void followRoot(const AIPlayer& source);

    // Model (ModelStep.cpp).
    // Makes room for model levels 0 .. levels - 1.
    void reserveLevels(int levels);
    // The production and occupants of the current level, worked out once for all its moves.
    StepBase& prepareStep(float dt);
    // Looks through the current level for the races that may have a tree on each planet.
    void findOccupants(StepBase& base) const;
    // Race r's move from the current level, described without changing anything.
    MoveChange describeMove(int r, const Move& move, float dt) const;
    // Copies the current level's entries and links as a new level on top.
    void pushLevel();
    // The level's entries changed: what was worked out from them is forgotten.
    void forgetStep(int modelLevel);
    // Writes a move's change into the current level.
    void makeChange(const MoveChange& change);
    // One model step on the current level, whose entries differ from `base`'s level only
    // where `change` says.
    void step(StepBase& base, const MoveChange& change);
    // What the tree of an entry keeps and sends along each link in a step of dt.
    void produce(int p, int r, const SimEntry& e, float dt, float& out, float& in) const;
    // Adds a planet's inflow to its trees and shares out its capacity; the races of `here`
    // are the only ones that may have a tree there.
    void shareCapacity(int p, uint64_t here, float* size, const float* inflow) const;
    // The same, taken from the memo when the planet's inputs are the ones it was last shared
    // from; a planet with one race is shared at once, which costs less than the lookup.
    void sharePlanet(SharingMemo& memo, int p, uint64_t here, float* size, const float* inflow) const;
    // Sets (or clears) in `linked` every pair of planets that race r links at this level.
    void markLinks(int r, char mark) const;

    // The last ply (LastPly.cpp).
    // Works out the step that waiting leads to from the current level, once.
    void settle(StepBase& base);
    // Lists the links out of and into each entry of the level, for the moves that change them.
    void indexLinks(StepBase& base);
    // Who is left after race r's move and the step that follows, and an estimate of every
    // race's score there (exact for waiting).
    void valueMove(StepBase& base, const MoveChange& change, Outcome& outcome);
    // Whether no answer of a race other than r to the valued move can be above `best`: true
    // only when some race answers and every answer's estimate, with its margin, is at most best.
    bool cannotBeat(const Outcome& outcome, int r, float best) const;
    // Sums the valued move's exact scores, when valueMove left them to be summed.
    void scoreMove(const StepBase& base, Outcome& outcome);
    // Finds the entries whose incoming wood the move changes, and works their inflow out.
    void findChangedInflow(const StepBase& base, const MoveChange& change);
    // Shares out again the planets of those entries; tells who is left and estimates the scores.
    void shareChangedPlanets(const StepBase& base, const MoveChange& change, Outcome& outcome);
    // Every race's score after the move.
    void scoreAfter(const StepBase& base, Outcome& outcome) const;
    // Counts a tree of race r and size s in every race's score, as evaluate() does.
    void addTree(float* score, int r, float s) const;

    int raceIndex;
    int planetTotal;
    int raceTotal;
    // The level's fixed data, copied at construction.
    std::vector<float> capacity;
    std::vector<float> rich;
    std::vector<std::vector<Reach>> reach;
    std::vector<float> nearest; // per planet: its shortest reach distance (infinity for none)
    std::vector<int32_t> entryPlanet; // per entry: its planet (p for every entry p × races + r)
    std::vector<float> grow;
    std::vector<float> weakness;
    // What the snapshot copies for the worker.
    std::vector<char> raceHasTrees;
    std::vector<std::vector<Abandoned>> abandoned;
    // Every model level's entries, stride values per level; levels above the current one
    // are free room.
    std::vector<float> sizes;
    std::vector<float> avails;
    std::vector<int32_t> linkCounts;
    // For each model level and race: has a tree of positive size (kept by apply and undo).
    std::vector<char> presence;
    std::vector<StepBase> bases; // per model level
    // Scratch of a model step: what each entry sends and receives, and who may be where.
    std::vector<float> outflow;
    std::vector<float> inflow;
    std::vector<uint64_t> occupants;
    // Scratch of the last ply: the entries and planets a move changes, and their values.
    std::vector<char> cellChanged;   // per entry
    std::vector<char> planetChanged; // per planet
    std::vector<std::size_t> changedCells;
    std::vector<int32_t> changedPlanets;
    std::vector<float> changedSize;  // per entry, valid on changed planets
    std::vector<float> changedInflow;
    std::vector<int32_t> linkSlot;   // indexLinks' scratch: the next free place per entry
    Outcome lastPly;
    // Per race, its last ply in the latest position reached by waiting, numbered by the serial
    // of the level waited from. Waiting changes nothing but the step, so every race that
    // waits from a position reaches the same one, and each other race answers there as often.
    std::vector<LastPlyMemo> lastPlyMemos;
    uint64_t stepSerials = 0;              // the serial of the last step worked out
    // Scores are rows of scoreWidth floats (the races, padded to a multiple of 4); row r of
    // scoreSigns is +1 for race r and -1 for the others.
    int scoreWidth;
    std::vector<float> scoreSigns;
    // How far a float sum of a level's tree sizes may be from the real sum, relative to the
    // total size: the bound (n u) / (1 - n u) for n = stride terms and u = 2^-24.
    double sumError;
    // The moves of each model level, kept so that a search allocates nothing once warm.
    std::vector<std::vector<Move>> moveLists;
    // Move generation's scratch, planets × planets: the pairs the race links either way.
    mutable std::vector<char> linked;
    const AIClocks* clocks = nullptr;
    // The status whose AISuspended stops a search: the player's own, or for a helper its
    // source's.
    const std::atomic<int>* stopSignal = &status;
    // The second searcher of a shared root, made on the first shared decision.
    std::unique_ptr<AIPlayer> rootHelper;
    SharedRoot sharedRoot;
    bool moved = false;    // a move other than waiting has been made
    uint32_t lastMove = 0; // ... at this game time
};

} // namespace verda
