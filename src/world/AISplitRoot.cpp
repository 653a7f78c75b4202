// The root of a search on two threads: this player searches the root's even moves (waiting
// first), a helper copy of it the odd ones, each in order and with its own best pair.
//
// Why the decision is the one a single thread makes. Call a (move, answering race) pair's
// exact value what a search with the full window would give it, the repeat penalty included.
// A root search, one thread or two, asks each of its pairs with beta = -best, its own
// running best so far, and takes the pair when the value beats best (strict >).
//   - A pair whose exact value is above best comes back exact: the answer lies inside the
//     window, and alpha-beta values inside the window do not depend on the window.
//   - A pair whose exact value is at most best comes back at most best: the answer fails high,
//     and a fail-soft bound never lies beyond the true value, so the negated value lies between
//     the exact value and best. The penalty adjustment v += (1 - penalty) * |v| (penalty
//     1 .. 1.1) never raises a value and keeps the order of values, so it cannot lift the
//     pair above best either.
// So a thread takes a pair exactly when its exact value beats every pair the thread asked
// before: it ends with the largest exact value of its pairs and the first pair, in the
// root's order, that has it, whichever of the root's pairs it was given. The sequential
// search is the case of one thread given all of them. Two threads given every pair between
// them end with the largest value between them; taking the larger best, and the earlier pair
// on a tie, gives the overall largest value's first pair: the sequential search's choice.
// Neither thread reads the other's best, so the timing of the threads changes nothing.
//
// The 2 s budget would break this: each thread would count it on its own moves. The split is
// meant for a search clock that stands still (AIPlayer::splitRoot); there the budget never
// runs out.

#include "world/AIPlayer.h"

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

AIPlayer::RootChoice AIPlayer::searchRootOnTwoThreads(const std::vector<Move>& moves, int d, uint32_t t0)
{
    if (!rootHelper)
        rootHelper.reset(new AIPlayer(*this, RootHelperCopy{}));
    rootHelper->followRoot(*this);
    rootHelper->makeRoomForDepth(d);
    rootMoves = moves;

    RootChoice helped;
    std::thread second;
    try {
        second = std::thread([this, &helped, d, t0] { helped = rootHelper->searchRootMoves(rootMoves, 1, 2, d, t0); });
    } catch (const std::system_error&) {
        // No second thread to be had: this one searches every move, as a single thread would.
        return searchRootMoves(rootMoves, 0, 1, d, t0);
    }
    const RootChoice own = searchRootMoves(rootMoves, 0, 2, d, t0);
    second.join();

    if (own.stopped || helped.stopped) {
        RootChoice stoppedChoice;
        stoppedChoice.stopped = true;
        return stoppedChoice;
    }
    if (helped.move < 0 || own.best > helped.best)
        return own;
    if (own.move < 0 || helped.best > own.best)
        return helped;
    // The same value: the pair that comes first in the root's order, as a single thread keeps.
    const bool helpedFirst = helped.move < own.move || (helped.move == own.move && helped.answer < own.answer);
    return helpedFirst ? helped : own;
}

} // namespace verda
