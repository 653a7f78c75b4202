#include "world/ai/AIPlayer.h"

#include "platform/Clock.h"
#include "world/Link.h"
#include "world/Planet.h"
#include "world/Race.h"
#include "world/Tree.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    linked.assign(static_cast<std::size_t>(planetTotal) * planetTotal, 0);
    cells.assign(static_cast<std::size_t>(stride), SimCell{});
    starts.push_back(0);
    reserveLevels(1);
    outflow.resize(static_cast<std::size_t>(stride));
    inflow.resize(static_cast<std::size_t>(stride));
    occupants.resize(static_cast<std::size_t>(planetTotal));
    lastPly.present.resize(static_cast<std::size_t>(raceTotal));
    scoreWidth = (raceTotal + 3) / 4 * 4;
    scoreSigns.assign(static_cast<std::size_t>(raceTotal) * scoreWidth, 0.0f);
    for (int r = 0; r < raceTotal; ++r)
        for (int k = 0; k < raceTotal; ++k)
            scoreSigns[static_cast<std::size_t>(r) * scoreWidth + k] = k == r ? 1.0f : -1.0f;
    lastPly.score.resize(static_cast<std::size_t>(scoreWidth));
    lastPly.own.resize(static_cast<std::size_t>(raceTotal));
    const double termsError = (static_cast<double>(stride) + 1.0) * std::ldexp(1.0, -24);
    sumError = termsError / (1.0 - termsError);
    lastPly.positive.resize(static_cast<std::size_t>(raceTotal));
    lastPlyMemos.resize(static_cast<std::size_t>(raceTotal));
    cellChanged.assign(static_cast<std::size_t>(stride), 0);
    planetChanged.assign(static_cast<std::size_t>(planetTotal), 0);
    changedSize.resize(static_cast<std::size_t>(stride));
    changedInflow.resize(static_cast<std::size_t>(stride));
    entryPlanet.resize(static_cast<std::size_t>(stride));
    for (int i = 0; i < stride; ++i)
        entryPlanet[static_cast<std::size_t>(i)] = i / raceTotal;
    capacity.reserve(planets.size());
    rich.reserve(planets.size());
    reach.resize(planets.size());
    for (std::size_t p = 0; p < planets.size(); ++p) {
        capacity.push_back(planets[p]->capacity);
        rich.push_back(planets[p]->rich);
        float shortest = std::numeric_limits<float>::infinity();
        for (const ReachEntry& entry : planets[p]->reach) {
            reach[p].push_back({entry.planet->index, entry.distance});
            shortest = std::min(shortest, entry.distance);
        }
        nearest.push_back(shortest);
    }
    for (const Race* r : races) {
        grow.push_back(r->grow);
        weakness.push_back(r->weakness);
    }
    raceHasTrees.assign(races.size(), 0);
    abandoned.resize(planets.size());
}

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
        if (heldBack(now)) {
            wearOffPenalties(elapsed);
            break;
        }
        snapshot();
        status = AIPending;
        break;
    case AIReady: {
        status = AIIdle;
        if (decision.kind == MoveWait) {
            wearOffPenalties(elapsed);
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
        bool made = false;
        if (decision.kind == MoveLink)
            made = tree->startLink(planets[static_cast<std::size_t>(to)]);
        else if (decision.kind == MoveWithdraw)
            made = tree->withdrawLinkTo(planets[static_cast<std::size_t>(to)]);
        if (made) {
            moved = true;
            lastMove = now;
            if (moveLog)
                moveLog->push_back(now);
        }
        break;
    }
    default:
        break;
    }
}

void AIPlayer::wearOffPenalties(uint32_t elapsed)
{
    const float* size = sizesAt(0);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SimCell& c = cells[i];
        if (size[i] > 0.0f && c.penalty > 1.0f)
            c.penalty = std::max(1.0f, c.penalty - static_cast<float>(elapsed) * PenaltyDecayPerMillisecond);
    }
}

void AIPlayer::snapshot()
{
    level = 0;
    const Block model = block(0);
    std::fill_n(model.size, stride, SimEntry{}.size);
    std::fill_n(model.avail, stride, SimEntry{}.avail);
    std::fill_n(model.links, stride, SimEntry{}.links);
    forgetStep(0);
    records.clear();
    starts.assign(1, 0);
    const int planetsSeen = std::min(planetTotal, static_cast<int>(planets.size()));
    for (int p = 0; p < planetsSeen; ++p) {
        const Planet* planet = planets[static_cast<std::size_t>(p)];
        for (const Tree* tree : planet->trees) {
            const int r = tree->race->index;
            if (r < 0 || r >= raceTotal)
                continue;
            const std::size_t i = index(p, r);
            SimCell& c = cells[i];
            c.mayLink = true;
            model.size[i] = tree->size;
            model.avail[i] = tree->woodSize;
            for (const Link* link : tree->outgoing) {
                if (!link->target)
                    continue;
                if (link->state == LinkGrowing) {
                    // A growing link has no planned length until it is abandoned: it costs
                    // the model nothing, but the planet offers no new link until it is done.
                    model.links[i] += 1;
                    c.mayLink = false;
                    records.push_back({r, p, link->target->index, link->plannedLength, false});
                } else if (link->state == LinkConnected) {
                    model.links[i] += 1;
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

} // namespace verda
