#include "world/AIPlayer.h"

#include "platform/Clock.h"
#include "world/Link.h"
#include "world/Planet.h"
#include "world/Race.h"
#include "world/Tree.h"

#include <algorithm>
#include <cmath>

namespace verda {

namespace {

// A link must have carried wood this many steps (4 s) before the computer may withdraw it.
constexpr int MatureSteps = 200;
// Acting from a planet makes the next moves from there look this much worse, so the
// computer does not link and withdraw the same way over and over.
constexpr float RepeatPenalty = 1.1f;
// ... and the penalty wears off by this much per millisecond of waiting.
constexpr float PenaltyDecayPerMillisecond = 0.00001f;

} // namespace

AIPlayer::AIPlayer(int race, int depth)
    : depth(depth),
      raceIndex(race),
      planetTotal(static_cast<int>(planets.size())),
      raceTotal(static_cast<int>(races.size()))
{
    stride = planetTotal * raceTotal;
    lastTick = gameNow();
    presence.assign(static_cast<std::size_t>(raceTotal), 0);
    linked.assign(static_cast<std::size_t>(planetTotal), 0);
    cells.assign(static_cast<std::size_t>(stride), SimCell{});
    starts.push_back(0);
    capacity.reserve(planets.size());
    rich.reserve(planets.size());
    reach.resize(planets.size());
    for (std::size_t p = 0; p < planets.size(); ++p) {
        capacity.push_back(planets[p]->capacity);
        rich.push_back(planets[p]->rich);
        for (const ReachEntry& entry : planets[p]->reach)
            reach[p].push_back({entry.planet->index, entry.distance});
    }
    for (const Race* r : races) {
        grow.push_back(r->grow);
        weakness.push_back(r->weakness);
    }
    raceHasTrees.assign(races.size(), 0);
    abandoned.resize(planets.size());
}

// The pointer is kept, so the clocks must outlive their use here. lastTick is read afresh because
// the new clock may count from another origin, which would make the next elapsed time meaningless.
void AIPlayer::useClocks(const AIClocks* source)
{
    clocks = source;
    lastTick = gameNow();
}

uint32_t AIPlayer::gameNow() const
{
    return clocks && clocks->game ? clocks->game() : millisecondsSinceStart();
}

uint32_t AIPlayer::searchNow() const
{
    return clocks && clocks->search ? clocks->search() : millisecondsSinceStart();
}

void AIPlayer::tick()
{
    const uint32_t now = gameNow();
    const uint32_t elapsed = now - lastTick;
    lastTick = now;
    switch (status.load()) {
    case AIIdle:
        snapshot();
        status = AIPending;
        break;
    case AIReady: {
        status = AIIdle;
        if (decision.kind == MoveWait) {
            const std::size_t count = std::min(cells.size(), entries.size());
            for (std::size_t i = 0; i < count; ++i) {
                SimCell& c = cells[i];
                if (entries[i].size > 0.0f && c.penalty > 1.0f)
                    c.penalty = std::max(1.0f, c.penalty - static_cast<float>(elapsed) * PenaltyDecayPerMillisecond);
            }
            break;
        }
        const int from = decision.from;
        const int to = decision.to;
        if (from < 0 || from >= planetTotal || to < 0 || to >= planetTotal || raceIndex >= raceTotal ||
            static_cast<std::size_t>(planetTotal) > planets.size())
            break;
        cell(from, raceIndex).penalty = RepeatPenalty;
        Tree* tree = planets[static_cast<std::size_t>(from)]->treeOf(races[static_cast<std::size_t>(raceIndex)]);
        if (!tree)
            break; // the tree has gone since the snapshot
        if (decision.kind == MoveLink)
            tree->startLink(planets[static_cast<std::size_t>(to)]);
        else if (decision.kind == MoveWithdraw)
            tree->withdrawLinkTo(planets[static_cast<std::size_t>(to)]);
        break;
    }
    default:
        break;
    }
}

void AIPlayer::snapshot()
{
    level = 0;
    entries.assign(static_cast<std::size_t>(stride), SimEntry{});
    records.clear();
    starts.assign(1, 0);
    const int planetsSeen = std::min(planetTotal, static_cast<int>(planets.size()));
    for (int p = 0; p < planetsSeen; ++p) {
        const Planet* planet = planets[static_cast<std::size_t>(p)];
        for (const Tree* tree : planet->trees) {
            const int r = tree->race->index;
            if (r < 0 || r >= raceTotal)
                continue;
            SimEntry& e = entries[index(p, r)];
            SimCell& c = cells[index(p, r)];
            c.mayLink = true;
            e.size = tree->size;
            e.avail = tree->woodSize;
            for (const Link* link : tree->outgoing) {
                if (!link->target)
                    continue;
                if (link->state == LinkGrowing) {
                    // A growing link has no planned length until it is abandoned: it costs
                    // the model nothing, but the planet offers no new link until it is done.
                    e.links += 1;
                    c.mayLink = false;
                    records.push_back({r, p, link->target->index, link->plannedLength, false});
                } else if (link->state == LinkConnected) {
                    e.links += 1;
                    records.push_back({r, p, link->target->index, link->length, link->connectedSteps > MatureSteps});
                }
            }
        }
    }
    // The two things the search needs that the main thread changes during play.
    for (int r = 0; r < raceTotal && r < static_cast<int>(races.size()); ++r)
        raceHasTrees[static_cast<std::size_t>(r)] = races[static_cast<std::size_t>(r)]->trees.empty() ? 0 : 1;
    for (int p = 0; p < planetsSeen; ++p) {
        std::vector<Abandoned>& copy = abandoned[static_cast<std::size_t>(p)];
        copy.clear();
        for (const AbandonedEntry& gaveUp : planets[static_cast<std::size_t>(p)]->abandoned)
            copy.push_back({gaveUp.race->index, gaveUp.planet->index, gaveUp.length});
    }
}

float AIPlayer::abandonedLength(int r, int j, int q) const
{
    for (const Abandoned& gaveUp : abandoned[static_cast<std::size_t>(j)])
        if (gaveUp.race == r && gaveUp.other == q)
            return gaveUp.length;
    return -1.0f;
}

bool AIPlayer::presentInModel(int r) const
{
    // Model levels keep a table that each model step refreshes; level 0 is looked at
    // directly, since it is what the snapshot (or a test) wrote.
    if (level > 0)
        return presence[static_cast<std::size_t>(level) * raceTotal + r] != 0;
    for (int p = 0; p < planetTotal; ++p)
        if (entries[index(p, r)].size > 0.0f)
            return true;
    return false;
}

void AIPlayer::updatePresence()
{
    const std::size_t first = static_cast<std::size_t>(level) * raceTotal;
    presence.resize(first + raceTotal);
    std::fill(presence.begin() + static_cast<std::ptrdiff_t>(first), presence.end(), 0);
    const SimEntry* e = &entries[blockStart()];
    for (int p = 0; p < planetTotal; ++p)
        for (std::size_t r = 0; r < static_cast<std::size_t>(raceTotal); ++r, ++e)
            if (e->size > 0.0f)
                presence[first + r] = 1;
}

Move AIPlayer::decide(int d)
{
    const uint32_t t0 = searchNow();
    const int calledDepth = d;
    // Room for every model level of the search, so that it allocates nothing once warm.
    if (moveLists.size() < static_cast<std::size_t>(d) + 2)
        moveLists.resize(static_cast<std::size_t>(d) + 2);
    entries.reserve(static_cast<std::size_t>(stride) * (static_cast<std::size_t>(d) + 2));
    starts.reserve(static_cast<std::size_t>(d) + 2);
    presence.reserve(static_cast<std::size_t>(raceTotal) * (static_cast<std::size_t>(d) + 2));

    generateMoves(raceIndex, moveLists[0]);
    float best = Lost;
    int chosen = -1;
    for (std::size_t k = 0; k < moveLists[0].size(); ++k) {
        const Move m = moveLists[0][k];
        apply(raceIndex, m);
        for (int i = 0; i < raceTotal; ++i) {
            if (i == raceIndex || !hadTrees(i))
                continue;
            float v = -search(Lost, i, d - 1, -best);
            if (m.kind != MoveWait)
                v += (1.0f - cell(m.from, raceIndex).penalty) * std::fabs(v);
            if (v > best) {
                best = v;
                chosen = static_cast<int>(k);
            }
        }
        undo();
        if (status.load() == AISuspended)
            return Move{};
        if (d == calledDepth && searchNow() - t0 > BudgetMilliseconds)
            d = 1;
    }
    return chosen < 0 ? Move{} : moveLists[0][static_cast<std::size_t>(chosen)];
}

} // namespace verda
