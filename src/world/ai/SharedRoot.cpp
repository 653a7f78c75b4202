// The root of a search on two threads: its moves are handed out one at a time, in the root's
// order, to this player and a helper copy of it, each searching the moves it is given in the
// order it gets them, with its own best pair; and each tells the other its best so far.
//
// Why the decision is the one a single thread makes. Call a (move, answering race) pair's
// exact value what a search with the full window would give it, the repeat penalty included,
// and P* the first pair in the root's order with the largest exact value V*. A thread asks a
// pair with a bound b (beta = -b): its own best so far, or the other thread's when that is
// higher.
//   - An answer above b is the pair's exact value: it lies inside the window, and alpha-beta
//     values inside the window do not depend on the window.
//   - An answer at most b may be a bound (fail-soft, never beyond the exact value), so the
//     exact value is at most b too. The penalty adjustment v += (1 - penalty) * |v| (penalty
//     1 .. 1.1) never raises a value and keeps their order, so a thread takes a pair only when
//     its answer is above b and its adjusted value above the thread's own best: every pair
//     taken is taken at its exact value.
//   - When P* is asked, b is below V*: the thread's own best comes from pairs before P*, all
//     worth less; the other's from pairs before P* (worth less) or after it (worth at most V*),
//     and a later pair's value is lowered by one step before it bounds an earlier pair, so
//     that a pair only as good as a later one still comes back exact. So P* is taken at V*.
// So the thread given P* ends with V* at P* (a later pair of the same value is not taken over
// it), the other with at most V*, at a later pair when equal: taking the larger best, and the
// earlier pair on a tie, gives P*, the sequential search's choice, however the moves were
// handed out and whenever each thread read the other's best. Timing changes only how much
// each search prunes. The sequential search is the case of one thread given every pair.
//
// The 2 s budget would break this: each thread would count it on its own moves. A shared root
// is meant for a search clock that stands still (AIPlayer::beginSharedRoot); there the budget
// never runs out.

#include "world/ai/AIPlayer.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace verda {

AIPlayer::AIPlayer(const AIPlayer& source, RootHelperCopy)
    : depth(source.depth),
      stride(source.stride),
      lastTick(source.lastTick),
      cells(source.cells),
      records(source.records),
      starts(source.starts),
      raceIndex(source.raceIndex),
      planetTotal(source.planetTotal),
      raceTotal(source.raceTotal),
      capacity(source.capacity),
      rich(source.rich),
      reach(source.reach),
      nearest(source.nearest),
      entryPlanet(source.entryPlanet),
      grow(source.grow),
      weakness(source.weakness),
      raceHasTrees(source.raceHasTrees),
      abandoned(source.abandoned),
      sizes(source.sizes),
      avails(source.avails),
      linkCounts(source.linkCounts),
      presence(source.presence),
      bases(source.bases),
      outflow(source.outflow),
      inflow(source.inflow),
      occupants(source.occupants),
      cellChanged(source.cellChanged),
      planetChanged(source.planetChanged),
      changedCells(source.changedCells),
      changedPlanets(source.changedPlanets),
      changedSize(source.changedSize),
      changedInflow(source.changedInflow),
      linkSlot(source.linkSlot),
      lastPly(source.lastPly),
      lastPlyMemos(source.lastPlyMemos.size()),
      stepSerials(source.stepSerials),
      scoreWidth(source.scoreWidth),
      scoreSigns(source.scoreSigns),
      sumError(source.sumError),
      moveLists(source.moveLists),
      linked(source.linked),
      clocks(source.clocks),
      stopSignal(&source.status)
{
}

void AIPlayer::followRoot(const AIPlayer& source)
{
    level = 0;
    const std::size_t first = static_cast<std::size_t>(source.level) * stride;
    std::copy_n(source.sizes.begin() + static_cast<std::ptrdiff_t>(first), stride, sizes.begin());
    std::copy_n(source.avails.begin() + static_cast<std::ptrdiff_t>(first), stride, avails.begin());
    std::copy_n(source.linkCounts.begin() + static_cast<std::ptrdiff_t>(first), stride, linkCounts.begin());
    forgetStep(0);
    records.assign(source.records.begin() + source.starts.back(), source.records.end());
    starts.assign(1, 0);
    cells = source.cells;
    raceHasTrees = source.raceHasTrees;
    abandoned = source.abandoned;
    clocks = source.clocks;
}

void AIPlayer::beginSharedRoot(int d)
{
    SharedRoot& root = sharedRoot;
    root.t0 = searchNow();
    root.depth = d;
    makeRoomForDepth(d);
    generateMoves(raceIndex, root.moves);
    root.next = 0;
    root.bests.clear();
    root.own = RootChoice{};
    root.helper = RootChoice{};
    root.helped = root.moves.size() > 1;
    if (!root.helped)
        return;
    if (!rootHelper)
        rootHelper.reset(new AIPlayer(*this, RootHelperCopy{}));
    rootHelper->followRoot(*this);
    rootHelper->makeRoomForDepth(d);
}

void AIPlayer::searchSharedRoot(bool helper)
{
    SharedRoot& root = sharedRoot;
    if (!helper)
        root.own = searchRootMoves(root.moves, root.next, root.depth, root.t0, &root.bests, 0);
    else if (root.helped)
        root.helper = rootHelper->searchRootMoves(root.moves, root.next, root.depth, root.t0, &root.bests, 1);
}

Move AIPlayer::endSharedRoot()
{
    const SharedRoot& root = sharedRoot;
    const RootChoice& own = root.own;
    const RootChoice& helped = root.helper;
    if (own.stopped || helped.stopped)
        return Move{};
    // The larger value; on the same value the pair that comes first in the root's order, as a
    // single thread keeps (each move's answers are all asked by the thread given the move).
    const bool helpedFirst = helped.move >= 0 && (own.move < 0 || helped.best > own.best ||
                                                  (helped.best == own.best && helped.move < own.move));
    const RootChoice& choice = helpedFirst ? helped : own;
    if (choice.move < 0)
        return Move{};
    return root.moves[static_cast<std::size_t>(choice.move)];
}

Move AIPlayer::decideOnTwoThreads(int d)
{
    beginSharedRoot(d);
    std::thread second;
    try {
        second = std::thread([this] { searchSharedRoot(true); });
    } catch (const std::system_error&) {
        // No second thread to be had: this one searches every move, as a single thread would.
    }
    searchSharedRoot(false);
    if (second.joinable())
        second.join();
    return endSharedRoot();
}

} // namespace verda
