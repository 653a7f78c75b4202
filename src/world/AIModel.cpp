// The computer's model of the game: flat arrays indexed planet × races + race, one block
// of entries per model level, and each level's links as a copy at the tail of the record
// list, so that undoing a move is a truncation.
//
// The search makes many moves from each level it looks at, and a move changes one or two
// entries only. So each level works out once what its trees produce in the next model step,
// and which races may hold a tree on each planet; a move then recomputes the production of
// the entries it changed and shares out only the planets that anyone may hold. Every sum is
// still taken in the same order as a step worked out from scratch, so the values are the
// same to the last bit.

#include "world/AIPlayer.h"

#include <algorithm>
#include <cmath>

namespace verda {

namespace {

// A model move is followed by this much growth (in units of the game's production rate).
constexpr float ModelStep = 0.5f;
// Room shared on a planet settles within a few rounds; a level can never make it spin.
constexpr int MaxSharingRounds = 64;
constexpr double Tiny = 0.000001;

uint64_t raceBit(int r) { return uint64_t{1} << r; }

// Calls visit(r) for every race r of a set of race bits, lowest first: the race order that
// sums over a planet keep.
template <typename Visit>
void forEachRace(uint64_t set, Visit visit)
{
    while (set != 0) {
        visit(__builtin_ctzll(set));
        set &= set - 1;
    }
}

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
    bases[static_cast<std::size_t>(level)].ready = false;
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
    bases.resize(count);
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

void AIPlayer::markLinked(int r, int j) const
{
    std::fill(linked.begin(), linked.end(), 0);
    for (std::size_t i = static_cast<std::size_t>(starts[static_cast<std::size_t>(level)]); i < records.size(); ++i) {
        const LinkRecord& record = records[i];
        if (record.race != r)
            continue;
        if (record.from == j && record.to >= 0 && record.to < planetTotal)
            linked[static_cast<std::size_t>(record.to)] = 1;
        else if (record.to == j && record.from >= 0 && record.from < planetTotal)
            linked[static_cast<std::size_t>(record.from)] = 1;
    }
}

void AIPlayer::generateMoves(int r, std::vector<Move>& moves) const
{
    moves.clear();
    moves.push_back(Move{});
    const int32_t first = starts[static_cast<std::size_t>(level)];
    for (std::size_t i = static_cast<std::size_t>(first); i < records.size(); ++i) {
        const LinkRecord& record = records[i];
        if (record.race == r && record.mature)
            moves.push_back({MoveWithdraw, record.from, record.to, 0.0f, static_cast<int32_t>(i) - first});
    }
    const std::size_t levelStart = static_cast<std::size_t>(level) * stride;
    for (int j = 0; j < planetTotal; ++j) {
        const std::size_t at = levelStart + index(j, r);
        const float avail = avails[at];
        if (!(sizes[at] > 0.0f) || !cells[index(j, r)].mayLink)
            continue;
        markLinked(r, j);
        for (const Reach& target : reach[static_cast<std::size_t>(j)]) {
            if (target.distance < avail && !linked[static_cast<std::size_t>(target.planet)] &&
                avail > abandonedLength(r, j, target.planet))
                moves.push_back({MoveLink, j, target.planet, target.distance, 0});
        }
    }
}

void AIPlayer::apply(int r, const Move& move)
{
    reserveLevels(level + 2);
    const StepBase& base = prepareStep(ModelStep);
    pushLevel();
    step(base, makeMove(r, move), ModelStep, nullptr);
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
    const StepBase& base = prepareStep(dt);
    step(base, Touched{}, dt, nullptr);
    bases[static_cast<std::size_t>(level)].ready = false; // the step changed this level
}

const AIPlayer::StepBase& AIPlayer::prepareStep(float dt)
{
    StepBase& base = bases[static_cast<std::size_t>(level)];
    if (base.ready && base.dt == dt)
        return base;
    const Block b = block(level);
    base.occupants.assign(static_cast<std::size_t>(planetTotal), 0);
    base.outflow.resize(static_cast<std::size_t>(stride));
    base.inflow.resize(static_cast<std::size_t>(stride));
    for (int p = 0; p < planetTotal; ++p) {
        for (int r = 0; r < raceTotal; ++r) {
            const std::size_t i = index(p, r);
            if (b.size[i] >= 0.0f || b.avail[i] >= 0.0f)
                base.occupants[static_cast<std::size_t>(p)] |= raceBit(r);
            produce(p, r, b, dt, base.outflow[i], base.inflow[i]);
        }
    }
    base.ready = true;
    base.dt = dt;
    return base;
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
    bases[static_cast<std::size_t>(level)].ready = false;
}

AIPlayer::Touched AIPlayer::makeMove(int r, const Move& move)
{
    Touched touched;
    const Block b = block(level);
    if (move.kind == MoveLink) {
        records.push_back({r, move.from, move.to, move.distance, true});
        const std::size_t source = index(move.from, r);
        b.avail[source] -= move.distance;
        b.links[source] += 1;
        touched.add(source);
        const std::size_t target = index(move.to, r);
        if (b.size[target] < 0.0f) {
            b.size[target] = b.avail[target] = 0.0f; // present at once, with nothing yet
            touched.add(target);
        }
    } else if (move.kind == MoveWithdraw) {
        const std::size_t at = static_cast<std::size_t>(starts.back()) + static_cast<std::size_t>(move.record);
        if (at < records.size()) {
            const LinkRecord record = records[at];
            const std::size_t source = index(record.from, record.race);
            b.avail[source] += record.length;
            b.links[source] -= 1;
            touched.add(source);
            records[at] = records.back();
            records.pop_back();
        }
    }
    return touched;
}

void AIPlayer::produce(int p, int r, const Block& b, float dt, float& out, float& in) const
{
    const std::size_t i = index(p, r);
    out = in = 0.0f;
    if (!(b.avail[i] >= 0.0f))
        return;
    // The logarithm of what a tree has, split evenly between it and its links.
    const float g = (std::log(b.avail[i] * 0.8f + 1.0f) + 1.0f) * dt * grow[static_cast<std::size_t>(r)] *
                    rich[static_cast<std::size_t>(p)];
    if (b.links[i] < 1)
        in = g;
    else
        out = in = g / static_cast<float>(b.links[i] + 1);
}

void AIPlayer::step(const StepBase& base, const Touched& touched, float dt, Outcome* outcome)
{
    const Block b = block(level);
    std::copy(base.outflow.begin(), base.outflow.end(), outflow.begin());
    std::copy(base.inflow.begin(), base.inflow.end(), inflow.begin());
    std::copy(base.occupants.begin(), base.occupants.end(), occupants.begin());
    for (int k = 0; k < touched.count; ++k) {
        const std::size_t i = touched.at[k];
        const int p = static_cast<int>(i / static_cast<std::size_t>(raceTotal));
        const int r = static_cast<int>(i % static_cast<std::size_t>(raceTotal));
        produce(p, r, b, dt, outflow[i], inflow[i]);
        if (b.size[i] >= 0.0f || b.avail[i] >= 0.0f)
            occupants[static_cast<std::size_t>(p)] |= raceBit(r);
    }
    // Transfer along every link.
    for (std::size_t i = static_cast<std::size_t>(starts.back()); i < records.size(); ++i) {
        const LinkRecord& record = records[i];
        inflow[index(record.to, record.race)] += outflow[index(record.from, record.race)];
    }
    // Sharing, and who is left. Planets nobody may hold have nothing to share.
    char* present = outcome ? outcome->present.data() : presence.data() + static_cast<std::size_t>(level) * raceTotal;
    std::fill(present, present + raceTotal, 0);
    if (outcome)
        std::fill(outcome->score.begin(), outcome->score.end(), 0.0f);
    for (int p = 0; p < planetTotal; ++p) {
        const uint64_t here = occupants[static_cast<std::size_t>(p)];
        if (here == 0)
            continue;
        shareCapacity(p, here, b.size);
        const float* size = b.size + index(p, 0);
        forEachRace(here, [&](int r) {
            if (size[r] > 0.0f)
                present[r] = 1;
            // Every race's evaluation at once, summed in the order evaluate() sums.
            if (outcome && size[r] >= 0.0f)
                for (int k = 0; k < raceTotal; ++k)
                    outcome->score[static_cast<std::size_t>(k)] += k == r ? size[r] : -size[r];
        });
    }
    if (outcome)
        return; // the last ply looks no further than the sizes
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

// Adds the planet's inflow to its trees and, while they overfill it, takes the excess from
// each race in proportion to its weakness. Only the races of `here` may have a tree there.
void AIPlayer::shareCapacity(int p, uint64_t here, float* size)
{
    float* planetSize = size + index(p, 0);
    float* planetInflow = inflow.data() + index(p, 0);
    const double room = capacity[static_cast<std::size_t>(p)];
    for (int round = 0; round < MaxSharingRounds; ++round) {
        double total = 0.0;
        double weak = 0.0;
        bool anyone = false;
        forEachRace(here, [&](int r) {
            if (!(planetSize[r] >= 0.0f))
                return;
            planetSize[r] += planetInflow[r];
            planetInflow[r] = 0.0f;
            total += planetSize[r];
            weak += weakness[static_cast<std::size_t>(r)];
            anyone = true;
        });
        if (!anyone || total - room <= Tiny || weak <= 0.0)
            return;
        const double excess = total - room;
        forEachRace(here, [&](int r) {
            if (planetSize[r] >= 0.0f)
                planetSize[r] -= static_cast<float>(weakness[static_cast<std::size_t>(r)] * excess / weak);
        });
    }
}

} // namespace verda
