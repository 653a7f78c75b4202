// The computer's model step. The search makes many moves from each ply it looks at, and a move
// changes one or two entries only. So each ply works out once what its trees produce in the
// next model step, and which races may hold a tree on each planet; a move then recomputes the
// production of the entries it changed and shares out only the planets that anyone may hold.
// A ply also keeps what it worked out for the positions it held before, which differ from the
// next in a few trees: an entry's production, and a crowded planet's sharing, are taken again
// where their inputs are the same bit for bit. Every sum is still taken in the same order as a
// step worked out from scratch, so the values are the same to the last bit.

#include "world/ai/ModelStep.h"

#include "core/FloatBits.h"
#include "world/ai/LevelFacts.h"
#include "world/ai/ModelPlies.h"
#include "world/ai/RaceBits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace verda {

namespace {

// Room shared on a planet settles within a few rounds; a ply can never make it spin.
constexpr int MaxSharingRounds = 64;
constexpr double Tiny = 0.000001;
// Marks an entry whose production is not known: no wood a tree may have is NaN.
const float NotProduced = std::numeric_limits<float>::quiet_NaN();

} // namespace

ModelStep::ModelStep(LevelFacts level)
    : facts(std::move(level)), outflow(facts.stride), inflow(facts.stride), occupants(facts.planets)
{
}

void ModelStep::reserve(std::size_t count)
{
    if (bases.size() >= count)
        return;
    const std::size_t made = bases.size();
    bases.resize(count);
    for (std::size_t k = made; k < count; ++k) {
        SharingMemo& memo = bases[k].sharings;
        memo.here.assign(facts.planets, 0);
        memo.size.resize(facts.stride);
        memo.inflow.resize(facts.stride);
        memo.shared.resize(facts.stride);
    }
}

void ModelStep::forget(std::size_t ply)
{
    StepBase& base = bases[ply];
    base.ready = false;
    base.occupantsKnown = false;
    base.waitedFrom = 0;
}

void ModelStep::apply(ModelPlies& plies, int r, const Move& move)
{
    plies.reserve(plies.ply() + 2);
    reserve(plies.ply() + 2);
    StepBase& base = prepare(plies, MoveDt);
    const MoveChange change = describe(plies, r, move, MoveDt);
    const uint64_t from = base.serial;
    plies.push();
    forget(plies.ply());
    plies.write(change);
    step(plies, base, change);
    if (move.kind == MoveWait)
        bases[plies.ply()].waitedFrom = from;
}

void ModelStep::simulate(ModelPlies& plies, float dt)
{
    step(plies, prepare(plies, dt), MoveChange{});
    // The step changed this ply; it left the occupants known.
    StepBase& base = bases[plies.ply()];
    base.ready = false;
    base.waitedFrom = 0;
}

StepBase& ModelStep::prepare(const ModelPlies& plies, float dt)
{
    StepBase& base = bases[plies.ply()];
    if (base.ready && base.dt == dt)
        return base;
    if (!base.occupantsKnown)
        findOccupants(plies, base);
    // Production: the logarithm of the wood where a race has some, nothing elsewhere (every
    // entry not listed as produced makes nothing). The positions a ply holds one after
    // another differ in a few trees only, so an entry whose wood and links are the ones its
    // last production at this ply was worked out from keeps that production.
    base.outflow.resize(facts.stride, 0.0f);
    base.inflow.resize(facts.stride, 0.0f);
    base.producedAvail.resize(facts.stride, NotProduced);
    base.producedLinks.resize(facts.stride);
    const bool sameDt = base.producedDt == dt;
    base.producedDt = dt;
    const ModelPlies::ConstBlock entries = plies.top();
    for (std::size_t i : base.produced) {
        if (!(entries.avail[i] >= 0.0f)) {
            base.outflow[i] = base.inflow[i] = 0.0f;
            base.producedAvail[i] = NotProduced;
        }
    }
    base.produced.clear();
    for (std::size_t p : base.occupied) {
        forEachRace(base.occupants[p], [&](std::size_t r) {
            const std::size_t i = facts.entry(p, r);
            const SimEntry e = entries[i];
            if (!(e.avail >= 0.0f))
                return;
            base.produced.push_back(i);
            if (sameDt && sameBits(base.producedAvail[i], e.avail) && base.producedLinks[i] == e.links)
                return;
            produce(p, r, e, dt, base.outflow[i], base.inflow[i]);
            base.producedAvail[i] = e.avail;
            base.producedLinks[i] = e.links;
        });
    }
    base.ready = true;
    base.dt = dt;
    base.serial = ++serials;
    return base;
}

void ModelStep::findOccupants(const ModelPlies& plies, StepBase& base) const
{
    const ModelPlies::ConstBlock entries = plies.top();
    base.occupants.assign(facts.planets, 0);
    base.occupied.clear();
    for (std::size_t p = 0; p < facts.planets; ++p) {
        uint64_t& here = base.occupants[p];
        for (std::size_t r = 0; r < facts.races; ++r) {
            const std::size_t i = facts.entry(p, r);
            if (entries.size[i] >= 0.0f || entries.avail[i] >= 0.0f)
                here |= raceBit(r);
        }
        if (here != 0)
            base.occupied.push_back(p);
    }
    base.occupantsKnown = true;
}

MoveChange ModelStep::describe(const ModelPlies& plies, int r, const Move& move, float dt) const
{
    const ModelPlies::ConstBlock entries = plies.top();
    MoveChange change;
    if (move.kind == MoveLink) {
        change.adds = true;
        change.added = {r, move.from, move.to, move.distance, true};
        const std::size_t source = facts.entryOf(move.from, r);
        SimEntry from = entries[source];
        from.avail -= move.distance;
        from.links += 1;
        change.change(source, from);
        const std::size_t target = facts.entryOf(move.to, r);
        SimEntry& to = target == source ? change.value[0] : change.value[1];
        if (target != source)
            to = entries[target];
        if (to.size < 0.0f) {
            to.size = to.avail = 0.0f; // present at once, with nothing yet
            if (target != source)
                change.change(target, to);
        }
    } else if (move.kind == MoveWithdraw) {
        const std::size_t k = static_cast<std::size_t>(move.record);
        if (k < plies.links().size()) {
            const LinkRecord& record = plies.links()[k];
            const std::size_t source = facts.entryOf(record.from, record.race);
            SimEntry from = entries[source];
            from.avail += record.length;
            from.links -= 1;
            change.change(source, from);
            change.removes = true;
            change.removed = k;
        }
    }
    for (int k = 0; k < change.count; ++k) {
        const std::size_t i = change.at[k];
        produce(facts.planetOf(i), facts.raceOf(i), change.value[k], dt, change.outflow[k], change.inflow[k]);
    }
    return change;
}

void ModelStep::produce(std::size_t p, std::size_t r, const SimEntry& e, float dt, float& out, float& in) const
{
    out = in = 0.0f;
    if (!(e.avail >= 0.0f))
        return;
    // The logarithm of what a tree has, split evenly between it and its links. Many trees
    // have spent all their wood, and the logarithm of 1 is exactly 0.
    const float logarithm = e.avail == 0.0f ? 0.0f : std::log(e.avail * 0.8f + 1.0f);
    const float g = (logarithm + 1.0f) * dt * facts.grow[r] * facts.rich[p];
    if (e.links < 1)
        in = g;
    else
        out = in = g / static_cast<float>(e.links + 1);
}

void ModelStep::step(ModelPlies& plies, StepBase& base, const MoveChange& change)
{
    const std::size_t ply = plies.ply();
    const ModelPlies::Block b = plies.block(ply);
    std::copy(base.outflow.begin(), base.outflow.end(), outflow.begin());
    std::copy(base.inflow.begin(), base.inflow.end(), inflow.begin());
    std::copy(base.occupants.begin(), base.occupants.end(), occupants.begin());
    for (int k = 0; k < change.count; ++k) {
        const std::size_t i = change.at[k];
        outflow[i] = change.outflow[k];
        inflow[i] = change.inflow[k];
        if (change.value[k].size >= 0.0f || change.value[k].avail >= 0.0f)
            occupants[facts.planetOf(i)] |= raceBit(facts.raceOf(i));
    }
    // Transfer along every link.
    for (const LinkRecord& record : plies.links())
        inflow[facts.entryOf(record.to, record.race)] += outflow[facts.entryOf(record.from, record.race)];
    // Sharing, and who is left. Planets nobody may hold have nothing to share. After the
    // step, avail is >= 0 exactly where size is, so the races left on each planet are the
    // next ply's occupants.
    char* present = plies.presence(ply);
    std::fill_n(present, facts.races, 0);
    StepBase& next = bases[ply];
    for (std::size_t p = 0; p < facts.planets; ++p) {
        const uint64_t here = occupants[p];
        if (here == 0)
            continue;
        sharePlanet(base.sharings, p, here, b.size, inflow.data());
        const float* size = b.size + facts.entry(p, 0);
        uint64_t left = 0;
        forEachRace(here, [&](std::size_t r) {
            if (size[r] > 0.0f)
                present[r] = 1;
            if (size[r] >= 0.0f)
                left |= raceBit(r);
        });
        occupants[p] = left;
    }
    next.occupants.assign(occupants.begin(), occupants.end());
    next.occupied.clear();
    for (std::size_t p = 0; p < facts.planets; ++p)
        if (occupants[p] != 0)
            next.occupied.push_back(p);
    next.occupantsKnown = true;
    next.ready = false;
    std::copy_n(b.size, facts.stride, b.avail);
    // Links of trees that are gone go with them; the others are paid for out of what is left.
    for (std::size_t k = 0; k < plies.links().size();) {
        const LinkRecord& record = plies.links()[k];
        const std::size_t source = facts.entryOf(record.from, record.race);
        if (b.size[source] < 0.0f) {
            plies.removeLink(k);
            continue;
        }
        if (b.avail[source] > 0.0f)
            b.avail[source] = std::max(0.0f, b.avail[source] - record.length);
        ++k;
    }
}

void ModelStep::sharePlanet(SharingMemo& memo, std::size_t p, uint64_t here, float* size, const float* inflow) const
{
    if (atMostOne(here)) {
        shareCapacity(p, here, size, inflow);
        return;
    }
    const std::size_t first = facts.entry(p, 0);
    uint64_t& known = memo.here[p];
    bool same = known == here;
    if (same) {
        forEachRace(here, [&](std::size_t r) {
            same = same && sameBits(size[first + r], memo.size[first + r]) && sameBits(inflow[first + r], memo.inflow[first + r]);
        });
    }
    if (same) {
        forEachRace(here, [&](std::size_t r) { size[first + r] = memo.shared[first + r]; });
        return;
    }
    known = here;
    forEachRace(here, [&](std::size_t r) {
        memo.size[first + r] = size[first + r];
        memo.inflow[first + r] = inflow[first + r];
    });
    shareCapacity(p, here, size, inflow);
    forEachRace(here, [&](std::size_t r) { memo.shared[first + r] = size[first + r]; });
}

// While the trees overfill the planet, the excess is taken from each race in proportion to
// its weakness. The inflow is added in the first round only: the later rounds would add
// nothing, and each round looks at the same trees or fewer, in race order.
void ModelStep::shareCapacity(std::size_t p, uint64_t here, float* size, const float* inflow) const
{
    float* planetSize = size + facts.entry(p, 0);
    const float* planetInflow = inflow + facts.entry(p, 0);
    const float* weakness = facts.weakness.data();
    const double room = facts.capacity[p];
    std::size_t live[RaceSetSize];
    int count = 0;
    double total = 0.0;
    double weak = 0.0;
    const auto takeTree = [&](std::size_t r) {
        if (!(planetSize[r] >= 0.0f))
            return;
        planetSize[r] += planetInflow[r];
        total += planetSize[r];
        weak += weakness[r];
        live[count++] = r;
    };
    // At most one race may be here on most planets: its tree is taken without walking the set.
    if (atMostOne(here)) {
        if (here != 0)
            takeTree(lowestRace(here));
    } else {
        forEachRace(here, takeTree);
    }
    // One tree alone on an overfull planet at most twice its room: its excess is a float
    // exactly (the two values are within a factor of two), weakness × excess is exact in
    // double (24 bits × 24 bits), so the round takes away exactly the excess and leaves the
    // tree at the planet's room, which ends the sharing.
    if (count == 1 && total - room > Tiny && weak > 0.0 && total <= 2.0 * room) {
        planetSize[live[0]] = facts.capacity[p];
        return;
    }
    for (int round = 0; round < MaxSharingRounds; ++round) {
        if (count == 0 || total - room <= Tiny || weak <= 0.0)
            return;
        const double excess = total - room;
        bool moved = false;
        for (int k = 0; k < count; ++k) {
            const std::size_t r = live[k];
            if (planetSize[r] >= 0.0f) {
                const float was = planetSize[r];
                planetSize[r] -= static_cast<float>(weakness[r] * excess / weak);
                moved = moved || planetSize[r] != was;
            }
        }
        // An excess too small to move any tree by a rounding step leaves every tree as it
        // was: the next round would sum the same sizes and take the same nothing, up to the
        // last round, so the sharing has ended.
        if (!moved)
            return;
        // The next round's sums over the trees that are left; the weakness sums the same
        // values in the same order while nobody has gone.
        const int before = count;
        count = 0;
        total = 0.0;
        for (int k = 0; k < before; ++k) {
            const std::size_t r = live[k];
            if (!(planetSize[r] >= 0.0f))
                continue;
            total += planetSize[r];
            live[count++] = r;
        }
        if (count != before) {
            weak = 0.0;
            for (int k = 0; k < count; ++k)
                weak += weakness[live[k]];
        }
    }
}

} // namespace verda
