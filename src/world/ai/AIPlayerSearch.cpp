// The computer's search: a negamax with alpha-beta over the model, in which every other
// race that still has a tree answers a move in turn and the best answer counts.

#include "world/ai/AIPlayer.h"

#include "world/ai/MoveCursor.h"
#include "world/ai/RootBests.h"

#include <cmath>

namespace verda {

namespace {

// The best value a node has found so far and its alpha-beta window.
struct Window {
    float alpha;
    float beta;
    float best = AIPlayer::Lost;

    // Takes one answer's value; true when it cuts the node off.
    bool take(float v)
    {
        if (!(v > best))
            return false;
        best = v;
        if (v > alpha)
            alpha = v;
        return v >= beta;
    }
};

} // namespace

Move AIPlayer::decide(int d)
{
    const uint32_t t0 = searchNow();
    makeRoomForDepth(d);
    generateMoves(raceIndex, moveLists[0]);
    std::atomic<std::size_t> next{0};
    const RootChoice choice = searchRootMoves(moveLists[0], next, d, t0);
    if (choice.stopped || choice.move < 0)
        return Move{};
    return moveLists[0][static_cast<std::size_t>(choice.move)];
}

void AIPlayer::makeRoomForDepth(int d)
{
    // Room for every model ply of the search, so that it allocates nothing once warm.
    const std::size_t plyCount = static_cast<std::size_t>(d) + 2;
    if (moveLists.size() < plyCount)
        moveLists.resize(plyCount);
    plies.reserve(plyCount);
    step.reserve(plyCount);
}

AIPlayer::RootChoice AIPlayer::searchRootMoves(const std::vector<Move>& moves, std::atomic<std::size_t>& next, int d,
                                               uint32_t t0, RootBests* bests, int self)
{
    const int calledDepth = d;
    const uint32_t raceTotal = static_cast<uint32_t>(facts().races);
    RootChoice choice;
    for (std::size_t k = next++; k < moves.size(); k = next++) {
        const Move m = moves[k];
        apply(raceIndex, m);
        for (int i = 0; i < raceCount(); ++i) {
            if (i == raceIndex || !hadTrees(i))
                continue;
            const uint32_t place = static_cast<uint32_t>(k) * raceTotal + static_cast<uint32_t>(i);
            const float bound = bests ? bests->boundFor(self, place, choice.best) : choice.best;
            const float answered = -search(Lost, i, d - 1, -bound);
            float v = answered;
            if (m.kind != MoveWait)
                v += (1.0f - cell(m.from, raceIndex).penalty) * std::fabs(v);
            // Only an answer above the bound is the pair's exact value; at most the bound, it
            // may be a bound itself. The penalty never raises a value, so with the own best
            // as the bound this is the test v > best alone.
            if (v > choice.best && answered > bound) {
                choice.best = v;
                choice.move = static_cast<int>(k);
                choice.answer = i;
                if (bests)
                    bests->take(self, place, v);
            }
        }
        undo();
        if (stopped()) {
            choice.stopped = true;
            return choice;
        }
        if (d == calledDepth && searchNow() - t0 > BudgetMilliseconds)
            d = 1;
    }
    return choice;
}

float AIPlayer::search(float alpha, int r, int depth, float beta)
{
    if (stopped() || !presentInModel(r))
        return Lost;
    if (depth <= 0)
        return evaluate(r);
    if (depth == 1)
        return searchLastPly(alpha, r, beta);
    // Each model ply keeps its own list. Deeper searches may add lists, so this one is
    // looked up again for every move rather than held.
    const std::size_t own = plies.ply();
    if (moveLists.size() <= own)
        moveLists.resize(own + 1);
    generateMoves(r, moveLists[own]);
    Window window{alpha, beta};
    for (std::size_t k = 0; k < moveLists[own].size(); ++k) {
        apply(r, moveLists[own][k]);
        bool answered = false;
        for (int i = 0; i < raceCount(); ++i) {
            if (i == r || !presentInModel(i))
                continue;
            answered = true;
            if (window.take(-search(-window.beta, i, depth - 1, -window.alpha))) {
                undo();
                return window.best;
            }
        }
        // Nobody is left to answer: the move has won the model for r (or lost it, when r's
        // own trees went too). Left unscored it would count as the worst move there is.
        if (!answered && window.take(presentInModel(r) ? -Lost : Lost)) {
            undo();
            return window.best;
        }
        undo();
        if (stopped())
            break;
    }
    return window.best;
}

// The same loop as search's, one ply above the evaluation: each move's position is only
// valued, so it is worked out from the step that waiting leads to, and no model ply is
// pushed for it.
float AIPlayer::searchLastPly(float alpha, int r, float beta)
{
    // A position reached by waiting may have been searched for r already.
    LastPlyMemo* memo = nullptr;
    Window window{alpha, beta};
    if (const uint64_t waitedFrom = step.base(plies.ply()).waitedFrom) {
        memo = &lastPly.memo(r);
        float known;
        if (memo->answer(waitedFrom, beta, known))
            return known;
        memo->begin(waitedFrom, window.best);
    }
    StepBase& base = step.prepare(plies, ModelStep::MoveDt);
    lastPly.settle(plies, step, base);
    const auto take = [&](float v) {
        const float before = window.best;
        const bool cut = window.take(v);
        if (memo && window.best != before)
            memo->bests.push_back(window.best);
        return cut;
    };
    // Moves are made as they are needed: a cut-off leaves most of them unmade.
    MoveCursor moves(*this, r);
    for (Move move; moves.next(move);) {
        lastPly.value(plies, step, base, step.describe(plies, r, move, ModelStep::MoveDt));
        // Most moves are clearly worse than the best so far: their exact scores would change
        // nothing, so they are not summed.
        if (lastPly.cannotBeat(r, window.best)) {
            if (stopped())
                break;
            continue;
        }
        lastPly.score(base);
        bool answered = false;
        for (int i = 0; i < raceCount(); ++i) {
            if (i == r || !lastPly.present(i))
                continue;
            answered = true;
            if (take(-lastPly.scoreOf(i)))
                return window.best;
        }
        if (!answered && take(lastPly.present(r) ? -Lost : Lost))
            return window.best;
        if (stopped())
            break;
    }
    if (memo) {
        // A stopped search looked at some of the moves only.
        memo->complete = !stopped();
        if (!memo->complete)
            memo->position = 0;
    }
    return window.best;
}

float AIPlayer::evaluate(int r) const
{
    const std::size_t mover = static_cast<std::size_t>(r);
    float score = 0.0f;
    const float* size = plies.top().size;
    for (std::size_t p = 0; p < facts().planets; ++p) {
        for (std::size_t i = 0; i < facts().races; ++i, ++size) {
            if (*size < 0.0f)
                continue;
            score += i == mover ? *size : -*size;
        }
    }
    return score;
}

void AIPlayer::generateMoves(int r, std::vector<Move>& moves) const
{
    moves.clear();
    MoveCursor cursor(*this, r);
    for (Move move; cursor.next(move);)
        moves.push_back(move);
}

void AIPlayer::apply(int r, const Move& move) { step.apply(plies, r, move); }

void AIPlayer::undo() { plies.pop(); }

void AIPlayer::simulate(float dt) { step.simulate(plies, dt); }

} // namespace verda
