#pragma once

#include "world/ai/LastPlyMemo.h"
#include "world/ai/LevelFacts.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace verda {

struct MoveChange;
struct SettledStep;
struct StepBase;
class ModelPlies;
class ModelStep;

// The last ply of the computer's search, one ply above the evaluation: a move's position is
// only valued, worked out from the step that waiting leads to (settled once for the ply's
// step), with only the planets the move changes shared out again. The scores are summed only
// for a move that may count; before that, their estimate in double tells how high each could
// be. It keeps a copy of the entry layout rather than reach it through a pointer: its loops
// read the layout all the time, and an indirection on each read shows in the search's time.
class LastPly {
public:
    explicit LastPly(const EntryLayout& layout);

    // Works out the step that waiting leads to from the current ply, once for the ply's step.
    void settle(const ModelPlies& plies, const ModelStep& step, StepBase& base);
    // Values a move from the settled ply: who is left after it and the step that follows,
    // and an estimate of every race's score there (exact for waiting).
    void value(const ModelPlies& plies, const ModelStep& step, StepBase& base, const MoveChange& change);
    // Whether no answer of a race other than r to the valued move can be above `best`: true
    // only when some race answers and every answer's estimate, with its margin, is at most best.
    bool cannotBeat(int r, float best) const;
    // Sums the valued move's exact scores, when value() left them to be summed.
    void score(const StepBase& base);
    // Whether race r is left after the valued move, and its score there once summed.
    bool present(int r) const { return outcome.present[static_cast<std::size_t>(r)] != 0; }
    float scoreOf(int r) const { return outcome.score[static_cast<std::size_t>(r)]; }

    // Race r's last ply in the latest position reached by waiting, numbered by the serial of
    // the ply waited from. Waiting changes nothing but the step, so every race that waits from
    // a position reaches the same one, and each other race answers there as often.
    LastPlyMemo& memo(int r) { return memos[static_cast<std::size_t>(r)]; }
    // Forgets every memo (a copy searches positions of its own).
    void forgetMemos();

private:
    // The last ply's view of a position: who is left and what each race would score there.
    struct Outcome {
        std::vector<char> present;
        std::vector<float> score;      // valid once scored
        bool scored = false;
        std::vector<int32_t> positive; // scratch: each race's entries of positive size
        std::vector<double> own;       // estimate: each race's total size
        double mass = 0.0;             // ... everyone's
        double margin = 0.0;           // ... and how far a float score may be from 2 × own - mass
    };

    // Lists the links out of and into each entry of the ply, for the moves that change them.
    void indexLinks(SettledStep& settled);
    // Finds the entries whose incoming wood the move changes, and works their inflow out.
    void findChangedInflow(const StepBase& base, SettledStep& settled, const MoveChange& change);
    // Shares out again the planets of those entries; tells who is left and estimates the scores.
    void shareChangedPlanets(const float* size, const ModelStep& step, const StepBase& base,
                             const MoveChange& change);
    // Every race's score after the move.
    void scoreAfter(const StepBase& base);
    // Counts a tree of race r and size s in every race's score, as the evaluation does.
    void addTree(float* score, std::size_t r, float s) const;

    const EntryLayout layout;
    Outcome outcome;
    // Scratch: the entries and planets a move changes, and their values.
    std::vector<char> cellChanged;   // per entry
    std::vector<char> planetChanged; // per planet
    std::vector<std::size_t> changedCells;
    std::vector<std::size_t> changedPlanets;
    std::vector<float> changedSize;  // per entry, valid on changed planets
    std::vector<float> changedInflow;
    std::vector<uint64_t> occupants; // per planet, valid on changed planets
    std::vector<std::size_t> linkSlot; // indexLinks' scratch: the next free place per entry
    std::vector<LastPlyMemo> memos;  // per race
    // Scores are rows of scoreWidth floats (the races, padded to a multiple of 4); row r of
    // scoreSigns is +1 for race r and -1 for the others.
    std::size_t scoreWidth;
    std::vector<float> scoreSigns;
    // How far a float sum of a ply's tree sizes may be from the real sum, relative to the
    // total size: the bound (n u) / (1 - n u) for n = stride + 1 terms and u = 2^-24.
    double sumError;
};

} // namespace verda
