// The last ply of the computer's search: a position one move away that is only valued.
//
// Most of such a position is what waiting would have led to. The step after waiting is worked
// out once per level; a move then redoes only the planets whose trees or incoming wood it
// changes, and sums the scores from the first such planet on. Every sum is taken in the order
// a step worked out from scratch takes it, so the values are the same to the last bit.

#include "world/ai/AIPlayer.h"
#include "core/FloatBits.h"
#include "world/ai/RaceBits.h"

#include <algorithm>
#include <cmath>

namespace verda {

// Race k's score gains s when k is r and loses it otherwise: score + (±1 × s) is exactly
// score ± s, and a row of signs lets the compiler do every race at once.
void AIPlayer::addTree(float* __restrict__ score, int r, float s) const
{
    const float* __restrict__ sign = scoreSigns.data() + static_cast<std::size_t>(r) * scoreWidth;
    for (int k = 0; k < scoreWidth; k += 4) {
        score[k] += sign[k] * s;
        score[k + 1] += sign[k + 1] * s;
        score[k + 2] += sign[k + 2] * s;
        score[k + 3] += sign[k + 3] * s;
    }
}

void AIPlayer::settle(StepBase& base)
{
    if (base.settled)
        return;
    const float* size = sizesAt(level);
    const std::size_t first = static_cast<std::size_t>(starts[static_cast<std::size_t>(level)]);
    base.linkFrom.clear();
    base.linkTo.clear();
    base.received = base.inflow;
    base.sent = base.outflow;
    for (std::size_t i = first; i < records.size(); ++i) {
        const LinkRecord& record = records[i];
        base.linkFrom.push_back(index(record.from, record.race));
        base.linkTo.push_back(index(record.to, record.race));
        base.received[base.linkTo.back()] += base.outflow[base.linkFrom.back()];
    }
    base.linksIndexed = false;
    base.shared.resize(static_cast<std::size_t>(stride));
    // Row 0 is nothing; every later row starts as a copy of the one before.
    base.prefix.resize(static_cast<std::size_t>(planetTotal + 1) * scoreWidth);
    std::fill_n(base.prefix.begin(), scoreWidth, 0.0f);
    base.positive.assign(static_cast<std::size_t>(raceTotal), 0);
    base.own.assign(static_cast<std::size_t>(raceTotal), 0.0);
    base.mass = 0.0;
    for (int p = 0; p < planetTotal; ++p) {
        const float* before = base.prefix.data() + static_cast<std::size_t>(p) * scoreWidth;
        float* after = base.prefix.data() + static_cast<std::size_t>(p + 1) * scoreWidth;
        for (int k = 0; k < scoreWidth; ++k)
            after[k] = before[k];
        const uint64_t here = base.occupants[static_cast<std::size_t>(p)];
        if (here == 0)
            continue;
        const std::size_t planetFirst = index(p, 0);
        forEachRace(here, [&](int r) { base.shared[planetFirst + r] = size[planetFirst + r]; });
        sharePlanet(base.sharings, p, here, base.shared.data(), base.received.data());
        forEachRace(here, [&](int r) {
            const float s = base.shared[planetFirst + r];
            if (s > 0.0f)
                ++base.positive[static_cast<std::size_t>(r)];
            if (s >= 0.0f) {
                addTree(after, r, s);
                base.own[static_cast<std::size_t>(r)] += s;
                base.mass += s;
            }
        });
    }
    base.settled = true;
}

namespace {

// Lists the links of every entry in record order: starts[i] .. starts[i + 1] of `links`
// are the links whose end `ends` gives as entry i.
void listLinksByEntry(const std::vector<std::size_t>& ends, std::size_t entries, std::vector<int32_t>& starts,
                      std::vector<int32_t>& links, std::vector<int32_t>& slot)
{
    starts.assign(entries + 1, 0);
    for (std::size_t end : ends)
        ++starts[end + 1];
    for (std::size_t i = 0; i < entries; ++i)
        starts[i + 1] += starts[i];
    slot.assign(starts.begin(), starts.end() - 1);
    links.resize(ends.size());
    for (std::size_t l = 0; l < ends.size(); ++l)
        links[static_cast<std::size_t>(slot[ends[l]]++)] = static_cast<int32_t>(l);
}

} // namespace

void AIPlayer::indexLinks(StepBase& base)
{
    const std::size_t entries = static_cast<std::size_t>(stride);
    listLinksByEntry(base.linkFrom, entries, base.outStart, base.outLinks, linkSlot);
    listLinksByEntry(base.linkTo, entries, base.inStart, base.inLinks, linkSlot);
    base.inFrom.resize(base.inLinks.size());
    for (std::size_t s = 0; s < base.inLinks.size(); ++s)
        base.inFrom[s] = static_cast<int32_t>(base.linkFrom[static_cast<std::size_t>(base.inLinks[s])]);
    base.linksIndexed = true;
}

void AIPlayer::valueMove(StepBase& base, const MoveChange& change, Outcome& outcome)
{
    // What the move valued before changed is forgotten first.
    for (std::size_t cell : changedCells)
        cellChanged[cell] = 0;
    for (int32_t p : changedPlanets)
        planetChanged[static_cast<std::size_t>(p)] = 0;
    changedCells.clear();
    changedPlanets.clear();
    if (change.count == 0 && !change.adds && change.removed < 0) {
        // Waiting: the step as settled.
        std::copy_n(base.prefix.end() - scoreWidth, scoreWidth, outcome.score.begin());
        for (int r = 0; r < raceTotal; ++r)
            outcome.present[static_cast<std::size_t>(r)] = base.positive[static_cast<std::size_t>(r)] > 0;
        outcome.scored = true;
        return;
    }
    if (!base.linksIndexed)
        indexLinks(base);
    findChangedInflow(base, change);
    shareChangedPlanets(base, change, outcome);
    outcome.scored = false;
}

bool AIPlayer::cannotBeat(const Outcome& outcome, int r, float best) const
{
    if (outcome.scored)
        return false;
    bool answered = false;
    for (int i = 0; i < raceTotal; ++i) {
        if (i == r || !outcome.present[static_cast<std::size_t>(i)])
            continue;
        answered = true;
        // Race i's answer is worth minus its score, 2 × own - mass give or take the margin.
        if (outcome.mass - 2.0 * outcome.own[static_cast<std::size_t>(i)] + outcome.margin > static_cast<double>(best))
            return false;
    }
    return answered;
}

void AIPlayer::scoreMove(const StepBase& base, Outcome& outcome)
{
    if (outcome.scored)
        return;
    scoreAfter(base, outcome);
    outcome.scored = true;
}

void AIPlayer::findChangedInflow(const StepBase& base, const MoveChange& change)
{
    // The entries whose incoming wood differs from waiting's: the changed entries, what their
    // links reach, and the targets of links withdrawn or moved up in the list.
    const auto markCell = [this](std::size_t cell) {
        if (cellChanged[cell])
            return;
        cellChanged[cell] = 1;
        changedCells.push_back(cell);
    };
    const std::size_t none = static_cast<std::size_t>(stride);
    const std::size_t first = change.count > 0 ? change.at[0] : none;
    const std::size_t second = change.count > 1 ? change.at[1] : none;
    for (int k = 0; k < change.count; ++k) {
        const std::size_t from = change.at[k];
        markCell(from);
        for (int32_t s = base.outStart[from]; s < base.outStart[from + 1]; ++s) {
            const int32_t link = base.outLinks[static_cast<std::size_t>(s)];
            if (link != change.removed)
                markCell(base.linkTo[static_cast<std::size_t>(link)]);
        }
    }
    const std::size_t addedFrom = change.adds ? index(change.added.from, change.added.race) : none;
    const std::size_t addedTo = change.adds ? index(change.added.to, change.added.race) : none;
    if (change.adds)
        markCell(addedTo);
    if (change.removed >= 0) {
        markCell(base.linkTo[static_cast<std::size_t>(change.removed)]);
        markCell(base.linkTo.back());
    }
    // Their incoming wood, summed in the order of the links after the move: a withdrawn
    // link's place goes to the last one, and a new link comes last. What each entry sends is
    // read from a copy of waiting's with the move's entries written in for the while.
    float* const sent = base.sent.data();
    for (int k = 0; k < change.count; ++k)
        sent[change.at[k]] = change.outflow[k];
    const int32_t gone = change.removed;
    const int32_t last = static_cast<int32_t>(base.linkTo.size()) - 1;
    for (std::size_t cell : changedCells) {
        float received = cell == first ? change.inflow[0] : cell == second ? change.inflow[1] : base.inflow[cell];
        const int32_t begin = base.inStart[cell];
        const int32_t end = base.inStart[cell + 1];
        if (gone < 0) {
            for (int32_t s = begin; s < end; ++s)
                received += sent[base.inFrom[static_cast<std::size_t>(s)]];
        } else {
            bool lastMovesHere = gone != last && base.linkTo[static_cast<std::size_t>(last)] == cell;
            for (int32_t s = begin; s < end; ++s) {
                const int32_t link = base.inLinks[static_cast<std::size_t>(s)];
                if (lastMovesHere && link > gone) {
                    received += sent[base.linkFrom[static_cast<std::size_t>(last)]];
                    lastMovesHere = false;
                }
                if (link == gone || link == last)
                    continue;
                received += sent[base.inFrom[static_cast<std::size_t>(s)]];
            }
        }
        if (cell == addedTo)
            received += sent[addedFrom];
        changedInflow[cell] = received;
    }
    for (int k = 0; k < change.count; ++k)
        sent[change.at[k]] = base.outflow[change.at[k]];
}

void AIPlayer::shareChangedPlanets(const StepBase& base, const MoveChange& change, Outcome& outcome)
{
    // Their planets in index order: a handful, each put in its place as it comes.
    for (std::size_t cell : changedCells) {
        const int32_t p = entryPlanet[cell];
        if (planetChanged[static_cast<std::size_t>(p)])
            continue;
        planetChanged[static_cast<std::size_t>(p)] = 1;
        changedPlanets.push_back(p);
        std::size_t k = changedPlanets.size() - 1;
        for (; k > 0 && changedPlanets[k - 1] > p; --k)
            changedPlanets[k] = changedPlanets[k - 1];
        changedPlanets[k] = p;
    }
    const float* size = sizesAt(level);
    int32_t* positive = outcome.positive.data();
    // The estimate of the scores follows the trees of the planets redone.
    double* own = outcome.own.data();
    for (int r = 0; r < raceTotal; ++r) {
        positive[r] = base.positive[static_cast<std::size_t>(r)];
        own[r] = base.own[static_cast<std::size_t>(r)];
    }
    double mass = base.mass;
    double removed = 0.0;
    for (int32_t p : changedPlanets) {
        const std::size_t first = index(p, 0);
        uint64_t here = base.occupants[static_cast<std::size_t>(p)];
        // Only the races that may be here are read from the planet's sizes (the move's
        // entries are written below).
        forEachRace(here, [&](int r) {
            changedSize[first + r] = size[first + r];
            const float s = base.shared[first + r];
            positive[r] -= s > 0.0f ? 1 : 0;
            if (s >= 0.0f) {
                own[r] -= s;
                mass -= s;
                removed += s;
            }
        });
        bool same = true; // the planet's trees and incoming wood are waiting's
        for (int k = 0; k < change.count; ++k) {
            const std::size_t i = change.at[k];
            if (i < first || i >= first + static_cast<std::size_t>(raceTotal))
                continue;
            same = false;
            changedSize[i] = change.value[k].size;
            if (change.value[k].size >= 0.0f || change.value[k].avail >= 0.0f)
                here |= raceBit(static_cast<int>(i - first));
        }
        occupants[static_cast<std::size_t>(p)] = here;
        forEachRace(here, [&](int r) {
            if (!cellChanged[first + r])
                changedInflow[first + r] = base.received[first + r];
            else if (!sameBits(changedInflow[first + r], base.received[first + r]))
                same = false;
        });
        // A link's change of wood may be lost in the rounding of a planet's incoming sum; the
        // planet then shares out exactly as after waiting.
        if (same)
            forEachRace(here, [&](int r) { changedSize[first + r] = base.shared[first + r]; });
        else
            shareCapacity(p, here, changedSize.data(), changedInflow.data());
        forEachRace(here, [&](int r) {
            const float s = changedSize[first + r];
            positive[r] += s > 0.0f ? 1 : 0;
            if (s >= 0.0f) {
                own[r] += s;
                mass += s;
            }
        });
    }
    for (int r = 0; r < raceTotal; ++r)
        outcome.present[static_cast<std::size_t>(r)] = positive[r] > 0;
    outcome.mass = mass;
    // A float sum of the tree sizes in any order is within sumError × their total of the
    // real sum; the estimate's own rounding in double is smaller by far, and doubling the
    // bound covers it.
    outcome.margin = 2.0 * sumError * (std::fabs(mass) + removed);
}

void AIPlayer::scoreAfter(const StepBase& base, Outcome& outcome) const
{
    // Waiting's scores up to the first planet redone, then summed on in planet order over
    // the planets anyone may hold.
    const int32_t firstChanged = changedPlanets.front();
    float* score = outcome.score.data();
    const float* before = base.prefix.data() + static_cast<std::size_t>(firstChanged) * scoreWidth;
    for (int k = 0; k < scoreWidth; ++k)
        score[k] = before[k];
    auto occupied = std::lower_bound(base.occupied.begin(), base.occupied.end(), firstChanged);
    auto redone = changedPlanets.begin();
    while (occupied != base.occupied.end() || redone != changedPlanets.end()) {
        int32_t p;
        if (redone == changedPlanets.end() || (occupied != base.occupied.end() && *occupied < *redone)) {
            p = *occupied++;
        } else {
            p = *redone++;
            if (occupied != base.occupied.end() && *occupied == p)
                ++occupied;
        }
        const bool redoneHere = planetChanged[static_cast<std::size_t>(p)] != 0;
        const uint64_t here = redoneHere ? occupants[static_cast<std::size_t>(p)] : base.occupants[static_cast<std::size_t>(p)];
        const float* shared = (redoneHere ? changedSize.data() : base.shared.data()) + index(p, 0);
        forEachRace(here, [&](int r) {
            if (shared[r] >= 0.0f)
                addTree(score, r, shared[r]);
        });
    }
}

} // namespace verda
