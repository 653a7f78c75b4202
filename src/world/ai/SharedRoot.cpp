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
// is meant for a search clock that stands still (SharedRoot.h); there the budget never runs
// out.

#include "world/ai/SharedRoot.h"

#include <system_error>
#include <thread>

namespace verda {

SharedRoot::SharedRoot(AIPlayer& player) : player(player) {}

SharedRoot::~SharedRoot() = default;

void SharedRoot::begin(int d)
{
    t0 = player.searchNow();
    depth = d;
    player.makeRoomForDepth(d);
    player.generateMoves(player.race(), moves);
    next = 0;
    bests.clear();
    ownChoice = AIPlayer::RootChoice{};
    helperChoice = AIPlayer::RootChoice{};
    helped = moves.size() > 1;
    if (!helped)
        return;
    if (!helper)
        helper.reset(new AIPlayer(player, AIPlayer::RootHelperCopy{}));
    helper->followRoot(player);
    helper->makeRoomForDepth(d);
}

void SharedRoot::search(bool asHelper)
{
    if (!asHelper)
        ownChoice = player.searchRootMoves(moves, next, depth, t0, &bests, 0);
    else if (helped)
        helperChoice = helper->searchRootMoves(moves, next, depth, t0, &bests, 1);
}

Move SharedRoot::end() const
{
    if (ownChoice.stopped || helperChoice.stopped)
        return Move{};
    // The larger value; on the same value the pair that comes first in the root's order, as a
    // single thread keeps (each move's answers are all asked by the thread given the move).
    const AIPlayer::RootChoice& own = ownChoice;
    const AIPlayer::RootChoice& helped = helperChoice;
    const bool helpedFirst = helped.move >= 0 && (own.move < 0 || helped.best > own.best ||
                                                  (helped.best == own.best && helped.move < own.move));
    const AIPlayer::RootChoice& choice = helpedFirst ? helped : own;
    if (choice.move < 0)
        return Move{};
    return moves[static_cast<std::size_t>(choice.move)];
}

Move SharedRoot::decide(int d)
{
    begin(d);
    std::thread second;
    try {
        second = std::thread([this] { search(true); });
    } catch (const std::system_error&) {
        // No second thread to be had: this one searches every move, as a single thread would.
    }
    search(false);
    if (second.joinable())
        second.join();
    return end();
}

} // namespace verda
