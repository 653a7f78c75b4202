// The computer's moves in the model: wait, withdraw a link that has carried wood for a
// while, or link a tree to a planet in reach that it can pay for.

#include "world/ai/AIPlayer.h"

namespace verda {

AIPlayer::MoveCursor::MoveCursor(const AIPlayer& player, int r)
    : player(player), r(r), record(static_cast<std::size_t>(player.starts[static_cast<std::size_t>(player.level)]))
{
}

AIPlayer::MoveCursor::~MoveCursor()
{
    if (marked)
        player.markLinks(r, 0);
}

bool AIPlayer::MoveCursor::next(Move& move)
{
    const AIPlayer& p = player;
    switch (phase) {
    case Waiting:
        phase = Withdrawing;
        move = Move{};
        return true;
    case Withdrawing: {
        const std::size_t first = static_cast<std::size_t>(p.starts[static_cast<std::size_t>(p.level)]);
        while (record < p.records.size()) {
            const LinkRecord& link = p.records[record++];
            if (link.race == r && link.mature) {
                move = {MoveWithdraw, link.from, link.to, 0.0f, static_cast<int32_t>(record - 1 - first)};
                return true;
            }
        }
        phase = Linking;
        p.markLinks(r, 1);
        marked = true;
        return nextLink(move);
    }
    case Linking:
        return nextLink(move);
    default:
        return false;
    }
}

bool AIPlayer::MoveCursor::nextLink(Move& move)
{
    const AIPlayer& p = player;
    const std::size_t levelStart = static_cast<std::size_t>(p.level) * p.stride;
    for (;;) {
        if (planet >= 0) {
            const std::vector<Reach>& targets = p.reach[static_cast<std::size_t>(planet)];
            // Planets already linked with this one either way are not offered again.
            const char* linkedHere = p.linked.data() + static_cast<std::size_t>(planet) * p.planetTotal;
            while (target < targets.size()) {
                const Reach& to = targets[target++];
                if (to.distance < avail && !linkedHere[to.planet] &&
                    (!gaveUpAny || avail > p.abandonedLength(r, planet, to.planet))) {
                    move = {MoveLink, planet, to.planet, to.distance, 0};
                    return true;
                }
            }
        }
        // The next planet where the race has a tree that may link and can pay for at least
        // the nearest planet in reach.
        for (++planet; planet < p.planetTotal; ++planet) {
            const std::size_t at = levelStart + p.index(planet, r);
            avail = p.avails[at];
            if (p.sizes[at] > 0.0f && p.cells[p.index(planet, r)].mayLink &&
                p.nearest[static_cast<std::size_t>(planet)] < avail)
                break;
        }
        if (planet >= p.planetTotal) {
            phase = Done;
            return false;
        }
        target = 0;
        gaveUpAny = !p.abandoned[static_cast<std::size_t>(planet)].empty();
    }
}

void AIPlayer::generateMoves(int r, std::vector<Move>& moves) const
{
    moves.clear();
    MoveCursor cursor(*this, r);
    for (Move move; cursor.next(move);)
        moves.push_back(move);
}

void AIPlayer::markLinks(int r, char mark) const
{
    for (std::size_t i = static_cast<std::size_t>(starts[static_cast<std::size_t>(level)]); i < records.size(); ++i) {
        const LinkRecord& record = records[i];
        if (record.race != r || record.from < 0 || record.from >= planetTotal || record.to < 0 || record.to >= planetTotal)
            continue;
        linked[static_cast<std::size_t>(record.from) * planetTotal + record.to] = mark;
        linked[static_cast<std::size_t>(record.to) * planetTotal + record.from] = mark;
    }
}

float AIPlayer::abandonedLength(int r, int j, int q) const
{
    for (const Abandoned& gaveUp : abandoned[static_cast<std::size_t>(j)])
        if (gaveUp.race == r && gaveUp.other == q)
            return gaveUp.length;
    return -1.0f;
}

} // namespace verda
