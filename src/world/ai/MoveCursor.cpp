/*
 * Hands out one race's moves lazily, with the phase and positions kept in the cursor so that each
 * call resumes where the last stopped. Links and entries are read afresh from the player's current
 * ply on each call, so that ply must be on top again whenever the cursor is used.
 */
#include "world/ai/MoveCursor.h"

namespace verda {

AIPlayer::MoveCursor::MoveCursor(const AIPlayer& player, int r) : player(player), facts(player.facts()), r(r) {}

AIPlayer::MoveCursor::~MoveCursor()
{
    // The marks are found again from the current ply's links, so the ply that was marked must be
    // current here or some marks would stay set.
    if (marked)
        markLinks(0);
}

bool AIPlayer::MoveCursor::next(Move& move)
{
    switch (phase) {
    case Waiting:
        phase = Withdrawing;
        move = Move{};
        return true;
    case Withdrawing: {
        const ModelPlies::Links links = player.plies.links();
        while (link < links.size()) {
            const LinkRecord& record = links[link++];
            if (record.race == r && record.mature) {
                // link has already moved past this record, hence link - 1.
                move = {MoveWithdraw, record.from, record.to, 0.0f, static_cast<int32_t>(link - 1)};
                return true;
            }
        }
        phase = Linking;
        // Marking waits until the withdrawals run out, so a search cut off earlier pays for
        // neither marking nor clearing.
        markLinks(1);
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
    const std::size_t race = static_cast<std::size_t>(r);
    const ModelPlies::ConstBlock entries = player.plies.top();
    for (;;) {
        if (walking) {
            const std::vector<LevelFacts::Reach>& targets = facts.reach[planet];
            // Planets already linked with this one either way are not offered again.
            const char* linkedHere = player.linked.data() + planet * facts.planets;
            while (target < targets.size()) {
                const LevelFacts::Reach& to = targets[target++];
                // A link given up at length 120 needs avail above 120, even if the distance is
                // only 80.
                if (to.distance < avail && !linkedHere[to.planet] &&
                    (!gaveUpAny || avail > abandonedLength(planet, to.planet))) {
                    move = {MoveLink, static_cast<int32_t>(planet), to.planet, to.distance, 0};
                    return true;
                }
            }
        }
        // The next planet where the race has a tree that may link and can pay for at least
        // the nearest planet in reach.
        for (planet = walking ? planet + 1 : 0; planet < facts.planets; ++planet) {
            const std::size_t at = facts.entry(planet, race);
            avail = entries.avail[at];
            if (entries.size[at] > 0.0f && player.cells[at].mayLink && facts.nearest[planet] < avail)
                break;
        }
        walking = true;
        if (planet >= facts.planets) {
            phase = Done;
            return false;
        }
        target = 0;
        // Counts links given up by any race; it only spares the lookup when the list is empty.
        gaveUpAny = !player.abandoned[planet].empty();
    }
}

void AIPlayer::MoveCursor::markLinks(char mark) const
{
    for (const LinkRecord& record : player.plies.links()) {
        // Ends that are not planets have no row or column in the table.
        if (record.race != r || !facts.isPlanet(record.from) || !facts.isPlanet(record.to))
            continue;
        char* from = player.linked.data() + static_cast<std::size_t>(record.from) * facts.planets;
        char* to = player.linked.data() + static_cast<std::size_t>(record.to) * facts.planets;
        from[record.to] = mark;
        to[record.from] = mark;
    }
}

float AIPlayer::MoveCursor::abandonedLength(std::size_t j, int32_t q) const
{
    for (const Abandoned& gaveUp : player.abandoned[j])
        if (gaveUp.race == r && gaveUp.other == q)
            return gaveUp.length;
    // -1 lets any non-negative avail pass.
    return -1.0f;
}

} // namespace verda
