// The computer's model of the game: flat arrays indexed planet × races + race, one block
// of entries per model level, and each level's links as a copy at the tail of the record
// list, so that undoing a move is a truncation.
//
// The search makes many moves from each level it looks at, and a move changes one or two
// entries only. So each level works out once what its trees produce in the next model step,
// and which races may hold a tree on each planet; a move then recomputes the production of
// the entries it changed and shares out only the planets that anyone may hold. A level also
// keeps what it worked out for the positions it held before, which differ from the next in a
// few trees: an entry's production, and a crowded planet's sharing, are taken again where
// their inputs are the same bit for bit. Every sum is still taken in the same order as a
// step worked out from scratch, so the values are the same to the last bit.

#include "world/ai/AIPlayer.h"
#include "core/FloatBits.h"
#include "world/ai/RaceBits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace verda {

namespace {

// A model move is followed by this much growth (in units of the game's production rate).
constexpr float ModelStep = 0.5f;
// Room shared on a planet settles within a few rounds; a level can never make it spin.
constexpr int MaxSharingRounds = 64;
constexpr double Tiny = 0.000001;
// Marks an entry whose production is not known: no wood a tree may have is NaN.
const float NotProduced = std::numeric_limits<float>::quiet_NaN();

} // namespace

SimEntry AIPlayer::entry(int p, int r) const
{
    const std::size_t i = static_cast<std::size_t>(level) * stride + index(p, r);
    return {sizes[i], avails[i], linkCounts[i]};
}

void AIPlayer::setEntry(int p, int r, const SimEntry& value)
{
    const std::size_t i = static_cast<std::size_t>(level) * stride + index(p, r);
    sizes[i] = value.size;
    avails[i] = value.avail;
    linkCounts[i] = value.links;
    forgetStep(level);
}

AIPlayer::Block AIPlayer::block(int modelLevel)
{
    const std::size_t first = static_cast<std::size_t>(modelLevel) * stride;
    return {sizes.data() + first, avails.data() + first, linkCounts.data() + first};
}

const float* AIPlayer::sizesAt(int modelLevel) const
{
    return sizes.data() + static_cast<std::size_t>(modelLevel) * stride;
}

void AIPlayer::reserveLevels(int levels)
{
    const std::size_t count = static_cast<std::size_t>(levels);
    if (bases.size() >= count)
        return;
    sizes.resize(count * stride, -1.0f);
    avails.resize(count * stride, -1.0f);
    linkCounts.resize(count * stride, 0);
    presence.resize(count * raceTotal, 0);
    const std::size_t made = bases.size();
    bases.resize(count);
    for (std::size_t k = made; k < count; ++k) {
        SharingMemo& memo = bases[k].sharings;
        memo.here.assign(static_cast<std::size_t>(planetTotal), 0);
        memo.size.resize(static_cast<std::size_t>(stride));
        memo.inflow.resize(static_cast<std::size_t>(stride));
        memo.shared.resize(static_cast<std::size_t>(stride));
    }
}

float AIPlayer::evaluate(int r) const
{
    float score = 0.0f;
    const float* size = sizesAt(level);
    for (int p = 0; p < planetTotal; ++p) {
        for (int i = 0; i < raceTotal; ++i, ++size) {
            if (*size < 0.0f)
                continue;
            score += i == r ? *size : -*size;
        }
    }
    return score;
}

bool AIPlayer::presentInModel(int r) const
{
    // Model levels keep a table that each model step refreshes; level 0 is looked at
    // directly, since it is what the snapshot (or a test) wrote.
    if (level > 0)
        return presence[static_cast<std::size_t>(level) * raceTotal + r] != 0;
    const float* size = sizesAt(0);
    for (int p = 0; p < planetTotal; ++p)
        if (size[index(p, r)] > 0.0f)
            return true;
    return false;
}

void AIPlayer::apply(int r, const Move& move)
{
    reserveLevels(level + 2);
    StepBase& base = prepareStep(ModelStep);
    const MoveChange change = describeMove(r, move, ModelStep);
    const uint64_t from = base.serial;
    pushLevel();
    makeChange(change);
    step(base, change);
    if (move.kind == MoveWait)
        bases[static_cast<std::size_t>(level)].waitedFrom = from;
}

void AIPlayer::undo()
{
    if (level <= 0)
        return;
    --level;
    records.resize(static_cast<std::size_t>(starts.back()));
    starts.pop_back();
}

void AIPlayer::simulate(float dt)
{
    step(prepareStep(dt), MoveChange{});
    // The step changed this level; it left the occupants known.
    bases[static_cast<std::size_t>(level)].ready = false;
    bases[static_cast<std::size_t>(level)].waitedFrom = 0;
}

AIPlayer::StepBase& AIPlayer::prepareStep(float dt)
{
    StepBase& base = bases[static_cast<std::size_t>(level)];
    if (base.ready && base.dt == dt)
        return base;
    const std::size_t first = static_cast<std::size_t>(level) * stride;
    if (!base.occupantsKnown)
        findOccupants(base);
    // Production: the logarithm of the wood where a race has some, nothing elsewhere (every
    // entry not listed as produced makes nothing). The positions a level holds one after
    // another differ in a few trees only, so an entry whose wood and links are the ones its
    // last production at this level was worked out from keeps that production.
    const std::size_t entries = static_cast<std::size_t>(stride);
    base.outflow.resize(entries, 0.0f);
    base.inflow.resize(entries, 0.0f);
    base.producedAvail.resize(entries, NotProduced);
    base.producedLinks.resize(entries);
    const bool sameDt = base.producedDt == dt;
    base.producedDt = dt;
    for (std::size_t i : base.produced) {
        if (!(avails[first + i] >= 0.0f)) {
            base.outflow[i] = base.inflow[i] = 0.0f;
            base.producedAvail[i] = NotProduced;
        }
    }
    base.produced.clear();
    for (int32_t p : base.occupied) {
        forEachRace(base.occupants[static_cast<std::size_t>(p)], [&](int r) {
            const std::size_t i = index(p, r);
            const SimEntry e{sizes[first + i], avails[first + i], linkCounts[first + i]};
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
    base.settled = false;
    base.dt = dt;
    base.serial = ++stepSerials;
    return base;
}

void AIPlayer::findOccupants(StepBase& base) const
{
    const std::size_t first = static_cast<std::size_t>(level) * stride;
    base.occupants.assign(static_cast<std::size_t>(planetTotal), 0);
    base.occupied.clear();
    for (int p = 0; p < planetTotal; ++p) {
        uint64_t& here = base.occupants[static_cast<std::size_t>(p)];
        for (int r = 0; r < raceTotal; ++r) {
            const std::size_t i = first + index(p, r);
            if (sizes[i] >= 0.0f || avails[i] >= 0.0f)
                here |= raceBit(r);
        }
        if (here != 0)
            base.occupied.push_back(p);
    }
    base.occupantsKnown = true;
}

AIPlayer::MoveChange AIPlayer::describeMove(int r, const Move& move, float dt) const
{
    MoveChange change;
    const std::size_t first = static_cast<std::size_t>(level) * stride;
    const auto current = [&](std::size_t i) { return SimEntry{sizes[first + i], avails[first + i], linkCounts[first + i]}; };
    if (move.kind == MoveLink) {
        change.adds = true;
        change.added = {r, move.from, move.to, move.distance, true};
        const std::size_t source = index(move.from, r);
        SimEntry from = current(source);
        from.avail -= move.distance;
        from.links += 1;
        change.change(source, from);
        const std::size_t target = index(move.to, r);
        SimEntry& to = target == source ? change.value[0] : change.value[1];
        if (target != source)
            to = current(target);
        if (to.size < 0.0f) {
            to.size = to.avail = 0.0f; // present at once, with nothing yet
            if (target != source)
                change.change(target, to);
        }
    } else if (move.kind == MoveWithdraw) {
        const std::size_t count = records.size() - static_cast<std::size_t>(starts[static_cast<std::size_t>(level)]);
        if (static_cast<std::size_t>(move.record) < count) {
            const LinkRecord& record = records[static_cast<std::size_t>(starts[static_cast<std::size_t>(level)] + move.record)];
            const std::size_t source = index(record.from, record.race);
            SimEntry from = current(source);
            from.avail += record.length;
            from.links -= 1;
            change.change(source, from);
            change.removed = move.record;
        }
    }
    for (int k = 0; k < change.count; ++k) {
        const std::size_t i = change.at[k];
        const int32_t p = entryPlanet[i];
        produce(p, static_cast<int>(i - index(p, 0)), change.value[k], dt, change.outflow[k], change.inflow[k]);
    }
    return change;
}

void AIPlayer::pushLevel()
{
    const std::size_t from = static_cast<std::size_t>(level) * stride;
    ++level;
    const std::size_t to = static_cast<std::size_t>(level) * stride;
    std::copy_n(sizes.begin() + static_cast<std::ptrdiff_t>(from), stride, sizes.begin() + static_cast<std::ptrdiff_t>(to));
    std::copy_n(avails.begin() + static_cast<std::ptrdiff_t>(from), stride, avails.begin() + static_cast<std::ptrdiff_t>(to));
    std::copy_n(linkCounts.begin() + static_cast<std::ptrdiff_t>(from), stride,
                linkCounts.begin() + static_cast<std::ptrdiff_t>(to));
    const std::size_t copyFrom = static_cast<std::size_t>(starts.back());
    const std::size_t copyEnd = records.size();
    starts.push_back(static_cast<int32_t>(copyEnd));
    records.resize(copyEnd + (copyEnd - copyFrom));
    std::copy(records.begin() + static_cast<std::ptrdiff_t>(copyFrom), records.begin() + static_cast<std::ptrdiff_t>(copyEnd),
              records.begin() + static_cast<std::ptrdiff_t>(copyEnd));
    forgetStep(level);
}

void AIPlayer::forgetStep(int modelLevel)
{
    StepBase& base = bases[static_cast<std::size_t>(modelLevel)];
    base.ready = false;
    base.occupantsKnown = false;
    base.waitedFrom = 0;
}

void AIPlayer::makeChange(const MoveChange& change)
{
    const Block b = block(level);
    for (int k = 0; k < change.count; ++k) {
        const std::size_t i = change.at[k];
        b.size[i] = change.value[k].size;
        b.avail[i] = change.value[k].avail;
        b.links[i] = change.value[k].links;
    }
    if (change.adds)
        records.push_back(change.added);
    if (change.removed >= 0) {
        records[static_cast<std::size_t>(starts.back() + change.removed)] = records.back();
        records.pop_back();
    }
}

void AIPlayer::produce(int p, int r, const SimEntry& e, float dt, float& out, float& in) const
{
    out = in = 0.0f;
    if (!(e.avail >= 0.0f))
        return;
    // The logarithm of what a tree has, split evenly between it and its links. Many trees
    // have spent all their wood, and the logarithm of 1 is exactly 0.
    const float logarithm = e.avail == 0.0f ? 0.0f : std::log(e.avail * 0.8f + 1.0f);
    const float g = (logarithm + 1.0f) * dt * grow[static_cast<std::size_t>(r)] * rich[static_cast<std::size_t>(p)];
    if (e.links < 1)
        in = g;
    else
        out = in = g / static_cast<float>(e.links + 1);
}

void AIPlayer::step(StepBase& base, const MoveChange& change)
{
    const Block b = block(level);
    std::copy(base.outflow.begin(), base.outflow.end(), outflow.begin());
    std::copy(base.inflow.begin(), base.inflow.end(), inflow.begin());
    std::copy(base.occupants.begin(), base.occupants.end(), occupants.begin());
    for (int k = 0; k < change.count; ++k) {
        const std::size_t i = change.at[k];
        outflow[i] = change.outflow[k];
        inflow[i] = change.inflow[k];
        if (change.value[k].size >= 0.0f || change.value[k].avail >= 0.0f) {
            const int32_t p = entryPlanet[i];
            occupants[static_cast<std::size_t>(p)] |= raceBit(static_cast<int>(i - index(p, 0)));
        }
    }
    // Transfer along every link.
    for (std::size_t i = static_cast<std::size_t>(starts.back()); i < records.size(); ++i) {
        const LinkRecord& record = records[i];
        inflow[index(record.to, record.race)] += outflow[index(record.from, record.race)];
    }
    // Sharing, and who is left. Planets nobody may hold have nothing to share. After the
    // step, avail is >= 0 exactly where size is, so the races left on each planet are the
    // next level's occupants.
    char* present = presence.data() + static_cast<std::size_t>(level) * raceTotal;
    std::fill(present, present + raceTotal, 0);
    StepBase& next = bases[static_cast<std::size_t>(level)];
    for (int p = 0; p < planetTotal; ++p) {
        const uint64_t here = occupants[static_cast<std::size_t>(p)];
        if (here == 0)
            continue;
        sharePlanet(base.sharings, p, here, b.size, inflow.data());
        const float* size = b.size + index(p, 0);
        uint64_t left = 0;
        forEachRace(here, [&](int r) {
            if (size[r] > 0.0f)
                present[r] = 1;
            if (size[r] >= 0.0f)
                left |= raceBit(r);
        });
        occupants[static_cast<std::size_t>(p)] = left;
    }
    next.occupants.assign(occupants.begin(), occupants.end());
    next.occupied.clear();
    for (int p = 0; p < planetTotal; ++p)
        if (occupants[static_cast<std::size_t>(p)] != 0)
            next.occupied.push_back(p);
    next.occupantsKnown = true;
    next.ready = false;
    std::copy_n(b.size, stride, b.avail);
    // Links of trees that are gone go with them; the others are paid for out of what is left.
    for (std::size_t i = static_cast<std::size_t>(starts.back()); i < records.size();) {
        const LinkRecord& record = records[i];
        const std::size_t source = index(record.from, record.race);
        if (b.size[source] < 0.0f) {
            records[i] = records.back();
            records.pop_back();
            continue;
        }
        if (b.avail[source] > 0.0f)
            b.avail[source] = std::max(0.0f, b.avail[source] - record.length);
        ++i;
    }
}

void AIPlayer::sharePlanet(SharingMemo& memo, int p, uint64_t here, float* size, const float* inflow) const
{
    if ((here & (here - 1)) == 0) {
        shareCapacity(p, here, size, inflow);
        return;
    }
    const std::size_t first = index(p, 0);
    uint64_t& known = memo.here[static_cast<std::size_t>(p)];
    bool same = known == here;
    if (same) {
        forEachRace(here, [&](int r) {
            same = same && sameBits(size[first + r], memo.size[first + r]) && sameBits(inflow[first + r], memo.inflow[first + r]);
        });
    }
    if (same) {
        forEachRace(here, [&](int r) { size[first + r] = memo.shared[first + r]; });
        return;
    }
    known = here;
    forEachRace(here, [&](int r) {
        memo.size[first + r] = size[first + r];
        memo.inflow[first + r] = inflow[first + r];
    });
    shareCapacity(p, here, size, inflow);
    forEachRace(here, [&](int r) { memo.shared[first + r] = size[first + r]; });
}

// While the trees overfill the planet, the excess is taken from each race in proportion to
// its weakness. The inflow is added in the first round only: the later rounds would add
// nothing, and each round looks at the same trees or fewer, in race order.
void AIPlayer::shareCapacity(int p, uint64_t here, float* size, const float* inflow) const
{
    float* planetSize = size + index(p, 0);
    const float* planetInflow = inflow + index(p, 0);
    const double room = capacity[static_cast<std::size_t>(p)];
    int live[64];
    int count = 0;
    double total = 0.0;
    double weak = 0.0;
    const auto takeTree = [&](int r) {
        if (!(planetSize[r] >= 0.0f))
            return;
        planetSize[r] += planetInflow[r];
        total += planetSize[r];
        weak += weakness[static_cast<std::size_t>(r)];
        live[count++] = r;
    };
    // At most one race may be here on most planets: its tree is taken without walking the set.
    if ((here & (here - 1)) == 0) {
        if (here != 0)
            takeTree(__builtin_ctzll(here));
    } else {
        forEachRace(here, takeTree);
    }
    // One tree alone on an overfull planet at most twice its room: its excess is a float
    // exactly (the two values are within a factor of two), weakness × excess is exact in
    // double (24 bits × 24 bits), so the round takes away exactly the excess and leaves the
    // tree at the planet's room, which ends the sharing.
    if (count == 1 && total - room > Tiny && weak > 0.0 && total <= 2.0 * room) {
        planetSize[live[0]] = capacity[static_cast<std::size_t>(p)];
        return;
    }
    for (int round = 0; round < MaxSharingRounds; ++round) {
        if (count == 0 || total - room <= Tiny || weak <= 0.0)
            return;
        const double excess = total - room;
        bool moved = false;
        for (int k = 0; k < count; ++k) {
            const int r = live[k];
            if (planetSize[r] >= 0.0f) {
                const float was = planetSize[r];
                planetSize[r] -= static_cast<float>(weakness[static_cast<std::size_t>(r)] * excess / weak);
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
            const int r = live[k];
            if (!(planetSize[r] >= 0.0f))
                continue;
            total += planetSize[r];
            live[count++] = r;
        }
        if (count != before) {
            weak = 0.0;
            for (int k = 0; k < count; ++k)
                weak += weakness[static_cast<std::size_t>(live[k])];
        }
    }
}

} // namespace verda
