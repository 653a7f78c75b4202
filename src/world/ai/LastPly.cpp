// The last ply of the computer's search: a position one move away that is only valued.
//
// Most of such a position is what waiting would have led to. The step after waiting is worked
// out once per ply; a move then redoes only the planets whose trees or incoming wood it
// changes, and sums the scores from the first such planet on. Every sum is taken in the order
// a step worked out from scratch takes it, so the values are the same to the last bit.

#include "world/ai/LastPly.h"

#include "core/FloatBits.h"
#include "world/ai/LevelFacts.h"
#include "world/ai/ModelStep.h"
#include "world/ai/RaceBits.h"

#include <algorithm>
#include <cmath>

namespace verda {

namespace {

// Lists the links of every entry in the ply's order: starts[i] .. starts[i + 1] of `links`
// are the links whose end `ends` gives as entry i.
void listLinksByEntry(const std::vector<std::size_t>& ends, std::size_t entries, std::vector<std::size_t>& starts,
                      std::vector<std::size_t>& links, std::vector<std::size_t>& slot)
{
    starts.assign(entries + 1, 0);
    for (std::size_t end : ends)
        ++starts[end + 1];
    for (std::size_t i = 0; i < entries; ++i)
        starts[i + 1] += starts[i];
    slot.assign(starts.begin(), starts.end() - 1);
    links.resize(ends.size());
    for (std::size_t l = 0; l < ends.size(); ++l)
        links[slot[ends[l]]++] = l;
}

} // namespace

LastPly::LastPly(const EntryLayout& entries)
    : layout(entries),
      cellChanged(layout.stride, 0),
      planetChanged(layout.planets, 0),
      changedSize(layout.stride),
      changedInflow(layout.stride),
      occupants(layout.planets),
      memos(layout.races),
      scoreWidth((layout.races + 3) / 4 * 4)
{
    outcome.present.resize(layout.races);
    outcome.score.resize(scoreWidth);
    outcome.positive.resize(layout.races);
    outcome.own.resize(layout.races);
    scoreSigns.assign(layout.races * scoreWidth, 0.0f);
    for (std::size_t r = 0; r < layout.races; ++r)
        for (std::size_t k = 0; k < layout.races; ++k)
            scoreSigns[r * scoreWidth + k] = k == r ? 1.0f : -1.0f;
    const double termsError = (static_cast<double>(layout.stride) + 1.0) * std::ldexp(1.0, -24);
    sumError = termsError / (1.0 - termsError);
}

void LastPly::forgetMemos() { memos.assign(memos.size(), LastPlyMemo{}); }

// Race k's score gains s when k is r and loses it otherwise: score + (±1 × s) is exactly
// score ± s, and a row of signs lets the compiler do every race at once.
void LastPly::addTree(float* __restrict__ score, std::size_t r, float s) const
{
    const float* __restrict__ sign = scoreSigns.data() + r * scoreWidth;
    for (std::size_t k = 0; k < scoreWidth; k += 4) {
        score[k] += sign[k] * s;
        score[k + 1] += sign[k + 1] * s;
        score[k + 2] += sign[k + 2] * s;
        score[k + 3] += sign[k + 3] * s;
    }
}

void LastPly::settle(const ModelPlies& plies, const ModelStep& step, StepBase& base)
{
    SettledStep& settled = base.settled;
    if (settled.serial == base.serial)
        return;
    const float* size = plies.top().size;
    settled.linkFrom.clear();
    settled.linkTo.clear();
    settled.received = base.inflow;
    settled.sent = base.outflow;
    for (const LinkRecord& record : plies.links()) {
        settled.linkFrom.push_back(layout.entryOf(record.from, record.race));
        settled.linkTo.push_back(layout.entryOf(record.to, record.race));
        settled.received[settled.linkTo.back()] += base.outflow[settled.linkFrom.back()];
    }
    settled.linksIndexed = false;
    settled.shared.resize(layout.stride);
    // Row 0 is nothing; every later row starts as a copy of the one before.
    settled.prefix.resize((layout.planets + 1) * scoreWidth);
    std::fill_n(settled.prefix.begin(), scoreWidth, 0.0f);
    settled.positive.assign(layout.races, 0);
    settled.own.assign(layout.races, 0.0);
    settled.mass = 0.0;
    for (std::size_t p = 0; p < layout.planets; ++p) {
        const float* before = settled.prefix.data() + p * scoreWidth;
        float* after = settled.prefix.data() + (p + 1) * scoreWidth;
        for (std::size_t k = 0; k < scoreWidth; ++k)
            after[k] = before[k];
        const uint64_t here = base.occupants[p];
        if (here == 0)
            continue;
        const std::size_t planetFirst = layout.entry(p, 0);
        forEachRace(here, [&](std::size_t r) { settled.shared[planetFirst + r] = size[planetFirst + r]; });
        step.sharePlanet(base.sharings, p, here, settled.shared.data(), settled.received.data());
        forEachRace(here, [&](std::size_t r) {
            const float s = settled.shared[planetFirst + r];
            if (s > 0.0f)
                ++settled.positive[r];
            if (s >= 0.0f) {
                addTree(after, r, s);
                settled.own[r] += s;
                settled.mass += s;
            }
        });
    }
    settled.serial = base.serial;
}

void LastPly::indexLinks(SettledStep& settled)
{
    listLinksByEntry(settled.linkFrom, layout.stride, settled.outStart, settled.outLinks, linkSlot);
    listLinksByEntry(settled.linkTo, layout.stride, settled.inStart, settled.inLinks, linkSlot);
    settled.inFrom.resize(settled.inLinks.size());
    for (std::size_t s = 0; s < settled.inLinks.size(); ++s)
        settled.inFrom[s] = settled.linkFrom[settled.inLinks[s]];
    settled.linksIndexed = true;
}

void LastPly::value(const ModelPlies& plies, const ModelStep& step, StepBase& base, const MoveChange& change)
{
    // What the move valued before changed is forgotten first.
    for (std::size_t cell : changedCells)
        cellChanged[cell] = 0;
    for (std::size_t p : changedPlanets)
        planetChanged[p] = 0;
    changedCells.clear();
    changedPlanets.clear();
    const SettledStep& settled = base.settled;
    if (change.count == 0 && !change.adds && !change.removes) {
        // Waiting: the step as settled.
        std::copy_n(settled.prefix.data() + layout.planets * scoreWidth, scoreWidth, outcome.score.begin());
        for (std::size_t r = 0; r < layout.races; ++r)
            outcome.present[r] = settled.positive[r] > 0;
        outcome.scored = true;
        return;
    }
    if (!settled.linksIndexed)
        indexLinks(base.settled);
    findChangedInflow(base, base.settled, change);
    shareChangedPlanets(plies.top().size, step, base, change);
    outcome.scored = false;
}

bool LastPly::cannotBeat(int r, float best) const
{
    if (outcome.scored)
        return false;
    const std::size_t mover = static_cast<std::size_t>(r);
    bool answered = false;
    for (std::size_t i = 0; i < layout.races; ++i) {
        if (i == mover || !outcome.present[i])
            continue;
        answered = true;
        // Race i's answer is worth minus its score, 2 × own - mass give or take the margin.
        if (outcome.mass - 2.0 * outcome.own[i] + outcome.margin > static_cast<double>(best))
            return false;
    }
    return answered;
}

void LastPly::score(const StepBase& base)
{
    if (outcome.scored)
        return;
    scoreAfter(base);
    outcome.scored = true;
}

void LastPly::findChangedInflow(const StepBase& base, SettledStep& settled, const MoveChange& change)
{
    // The entries whose incoming wood differs from waiting's: the changed entries, what their
    // links reach, and the targets of links withdrawn or moved up in the list.
    const auto markCell = [this](std::size_t cell) {
        if (cellChanged[cell])
            return;
        cellChanged[cell] = 1;
        changedCells.push_back(cell);
    };
    const std::size_t none = layout.stride;
    const std::size_t first = change.count > 0 ? change.at[0] : none;
    const std::size_t second = change.count > 1 ? change.at[1] : none;
    for (int k = 0; k < change.count; ++k) {
        const std::size_t from = change.at[k];
        markCell(from);
        for (std::size_t s = settled.outStart[from]; s < settled.outStart[from + 1]; ++s) {
            const std::size_t link = settled.outLinks[s];
            if (!change.removes || link != change.removed)
                markCell(settled.linkTo[link]);
        }
    }
    const std::size_t addedFrom = change.adds ? layout.entryOf(change.added.from, change.added.race) : none;
    const std::size_t addedTo = change.adds ? layout.entryOf(change.added.to, change.added.race) : none;
    if (change.adds)
        markCell(addedTo);
    if (change.removes) {
        markCell(settled.linkTo[change.removed]);
        markCell(settled.linkTo.back());
    }
    // Their incoming wood, summed in the order of the links after the move: a withdrawn
    // link's place goes to the last one, and a new link comes last. What each entry sends is
    // read from a copy of waiting's with the move's entries written in for the while.
    float* const sent = settled.sent.data();
    for (int k = 0; k < change.count; ++k)
        sent[change.at[k]] = change.outflow[k];
    for (std::size_t cell : changedCells) {
        float received = cell == first ? change.inflow[0] : cell == second ? change.inflow[1] : base.inflow[cell];
        const std::size_t begin = settled.inStart[cell];
        const std::size_t end = settled.inStart[cell + 1];
        if (!change.removes) {
            for (std::size_t s = begin; s < end; ++s)
                received += sent[settled.inFrom[s]];
        } else {
            const std::size_t gone = change.removed;
            const std::size_t last = settled.linkTo.size() - 1;
            bool lastMovesHere = gone != last && settled.linkTo[last] == cell;
            for (std::size_t s = begin; s < end; ++s) {
                const std::size_t link = settled.inLinks[s];
                if (lastMovesHere && link > gone) {
                    received += sent[settled.linkFrom[last]];
                    lastMovesHere = false;
                }
                if (link == gone || link == last)
                    continue;
                received += sent[settled.inFrom[s]];
            }
        }
        if (cell == addedTo)
            received += sent[addedFrom];
        changedInflow[cell] = received;
    }
    for (int k = 0; k < change.count; ++k)
        sent[change.at[k]] = base.outflow[change.at[k]];
}

void LastPly::shareChangedPlanets(const float* size, const ModelStep& step, const StepBase& base,
                                  const MoveChange& change)
{
    // Their planets in index order: a handful, each put in its place as it comes.
    for (std::size_t cell : changedCells) {
        const std::size_t p = layout.planetOf(cell);
        if (planetChanged[p])
            continue;
        planetChanged[p] = 1;
        changedPlanets.push_back(p);
        std::size_t k = changedPlanets.size() - 1;
        for (; k > 0 && changedPlanets[k - 1] > p; --k)
            changedPlanets[k] = changedPlanets[k - 1];
        changedPlanets[k] = p;
    }
    const SettledStep& settled = base.settled;
    int32_t* positive = outcome.positive.data();
    // The estimate of the scores follows the trees of the planets redone.
    double* own = outcome.own.data();
    for (std::size_t r = 0; r < layout.races; ++r) {
        positive[r] = settled.positive[r];
        own[r] = settled.own[r];
    }
    double mass = settled.mass;
    double removed = 0.0;
    for (std::size_t p : changedPlanets) {
        const std::size_t first = layout.entry(p, 0);
        uint64_t here = base.occupants[p];
        // Only the races that may be here are read from the planet's sizes (the move's
        // entries are written below).
        forEachRace(here, [&](std::size_t r) {
            changedSize[first + r] = size[first + r];
            const float s = settled.shared[first + r];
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
            if (i < first || i >= first + layout.races)
                continue;
            same = false;
            changedSize[i] = change.value[k].size;
            if (change.value[k].size >= 0.0f || change.value[k].avail >= 0.0f)
                here |= raceBit(i - first);
        }
        occupants[p] = here;
        forEachRace(here, [&](std::size_t r) {
            if (!cellChanged[first + r])
                changedInflow[first + r] = settled.received[first + r];
            else if (!sameBits(changedInflow[first + r], settled.received[first + r]))
                same = false;
        });
        // A link's change of wood may be lost in the rounding of a planet's incoming sum; the
        // planet then shares out exactly as after waiting.
        if (same)
            forEachRace(here, [&](std::size_t r) { changedSize[first + r] = settled.shared[first + r]; });
        else
            step.shareCapacity(p, here, changedSize.data(), changedInflow.data());
        forEachRace(here, [&](std::size_t r) {
            const float s = changedSize[first + r];
            positive[r] += s > 0.0f ? 1 : 0;
            if (s >= 0.0f) {
                own[r] += s;
                mass += s;
            }
        });
    }
    for (std::size_t r = 0; r < layout.races; ++r)
        outcome.present[r] = positive[r] > 0;
    outcome.mass = mass;
    // A float sum of the tree sizes in any order is within sumError × their total of the
    // real sum; the estimate's own rounding in double is smaller by far, and doubling the
    // bound covers it.
    outcome.margin = 2.0 * sumError * (std::fabs(mass) + removed);
}

void LastPly::scoreAfter(const StepBase& base)
{
    // Waiting's scores up to the first planet redone, then summed on in planet order over
    // the planets anyone may hold.
    const SettledStep& settled = base.settled;
    const std::size_t firstChanged = changedPlanets.front();
    float* score = outcome.score.data();
    const float* before = settled.prefix.data() + firstChanged * scoreWidth;
    for (std::size_t k = 0; k < scoreWidth; ++k)
        score[k] = before[k];
    auto occupied = std::lower_bound(base.occupied.begin(), base.occupied.end(), firstChanged);
    auto redone = changedPlanets.begin();
    while (occupied != base.occupied.end() || redone != changedPlanets.end()) {
        std::size_t p;
        if (redone == changedPlanets.end() || (occupied != base.occupied.end() && *occupied < *redone)) {
            p = *occupied++;
        } else {
            p = *redone++;
            if (occupied != base.occupied.end() && *occupied == p)
                ++occupied;
        }
        const bool redoneHere = planetChanged[p] != 0;
        const uint64_t here = redoneHere ? occupants[p] : base.occupants[p];
        const float* shared = (redoneHere ? changedSize.data() : settled.shared.data()) + layout.entry(p, 0);
        forEachRace(here, [&](std::size_t r) {
            if (shared[r] >= 0.0f)
                addTree(score, r, shared[r]);
        });
    }
}

} // namespace verda
