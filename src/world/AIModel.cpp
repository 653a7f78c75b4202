// The computer's model of the game: flat arrays indexed planet × races + race, one block
// of entries per model level, and each level's links as a copy at the tail of the record
// list, so that undoing a move is a truncation.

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

} // namespace

float AIPlayer::search(float alpha, int r, int depth, float beta)
{
    if (status.load() == AISuspended || !presentInModel(r))
        return Lost;
    if (depth <= 0)
        return evaluate(r);
    // Each model level keeps its own list. Deeper searches may add lists, so this one is
    // looked up again for every move rather than held.
    const std::size_t own = static_cast<std::size_t>(level);
    if (moveLists.size() <= own)
        moveLists.resize(own + 1);
    generateMoves(r, moveLists[own]);
    float best = Lost;
    for (std::size_t k = 0; k < moveLists[own].size(); ++k) {
        apply(r, moveLists[own][k]);
        bool answered = false;
        for (int i = 0; i < raceTotal; ++i) {
            if (i == r || !presentInModel(i))
                continue;
            answered = true;
            const float v = -search(-beta, i, depth - 1, -alpha);
            if (v > best) {
                best = v;
                if (v > alpha)
                    alpha = v;
                if (v >= beta) {
                    undo();
                    return v;
                }
            }
        }
        // Nobody is left to answer: the move has won the model for r (or lost it, when r's
        // own trees went too). Left unscored it would count as the worst move there is.
        if (!answered) {
            const float v = presentInModel(r) ? -Lost : Lost;
            if (v > best) {
                best = v;
                if (v > alpha)
                    alpha = v;
                if (v >= beta) {
                    undo();
                    return v;
                }
            }
        }
        undo();
        if (status.load() == AISuspended)
            break;
    }
    return best;
}

float AIPlayer::evaluate(int r) const
{
    float score = 0.0f;
    const SimEntry* e = &entries[blockStart()];
    for (int p = 0; p < planetTotal; ++p) {
        for (int i = 0; i < raceTotal; ++i, ++e) {
            if (e->size < 0.0f)
                continue;
            score += i == r ? e->size : -e->size;
        }
    }
    return score;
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
    for (int j = 0; j < planetTotal; ++j) {
        const SimEntry& e = entry(j, r);
        if (!(e.size > 0.0f) || !cells[index(j, r)].mayLink)
            continue;
        markLinked(r, j);
        for (const Reach& target : reach[static_cast<std::size_t>(j)]) {
            if (target.distance < e.avail && !linked[static_cast<std::size_t>(target.planet)] &&
                e.avail > abandonedLength(r, j, target.planet))
                moves.push_back({MoveLink, j, target.planet, target.distance, 0});
        }
    }
}

void AIPlayer::apply(int r, const Move& move)
{
    const std::size_t previous = blockStart();
    ++level;
    entries.resize(blockStart() + static_cast<std::size_t>(stride));
    std::copy_n(entries.begin() + static_cast<std::ptrdiff_t>(previous), stride,
                entries.begin() + static_cast<std::ptrdiff_t>(blockStart()));
    const std::size_t copyFrom = static_cast<std::size_t>(starts.back());
    const std::size_t copyEnd = records.size();
    starts.push_back(static_cast<int32_t>(copyEnd));
    for (std::size_t i = copyFrom; i < copyEnd; ++i) {
        const LinkRecord record = records[i]; // push_back may move the list
        records.push_back(record);
    }

    if (move.kind == MoveLink) {
        records.push_back({r, move.from, move.to, move.distance, true});
        SimEntry& source = entry(move.from, r);
        source.avail -= move.distance;
        source.links += 1;
        SimEntry& target = entry(move.to, r);
        if (target.size < 0.0f)
            target.size = target.avail = 0.0f; // present at once, with nothing yet
    } else if (move.kind == MoveWithdraw) {
        const std::size_t at = static_cast<std::size_t>(starts.back()) + static_cast<std::size_t>(move.record);
        if (at < records.size()) {
            const LinkRecord record = records[at];
            SimEntry& source = entry(record.from, record.race);
            source.avail += record.length;
            source.links -= 1;
            records[at] = records.back();
            records.pop_back();
        }
    }
    simulate(ModelStep);
}

void AIPlayer::undo()
{
    if (level <= 0)
        return;
    --level;
    entries.resize(blockStart() + static_cast<std::size_t>(stride));
    records.resize(static_cast<std::size_t>(starts.back()));
    starts.pop_back();
    presence.resize((static_cast<std::size_t>(level) + 1) * raceTotal);
}

void AIPlayer::simulate(float dt)
{
    const std::size_t start = blockStart();
    // Production: the logarithm of what a tree has, split evenly between it and its links.
    for (int r = 0; r < raceTotal; ++r) {
        for (int p = 0; p < planetTotal; ++p) {
            SimCell& c = cells[index(p, r)];
            const SimEntry& e = entries[start + index(p, r)];
            c.outflow = c.inflow = 0.0f;
            if (!(e.avail >= 0.0f))
                continue;
            const float g = (std::log(e.avail * 0.8f + 1.0f) + 1.0f) * dt * grow[static_cast<std::size_t>(r)] *
                            rich[static_cast<std::size_t>(p)];
            if (e.links < 1) {
                c.inflow = g;
            } else {
                c.outflow = c.inflow = g / static_cast<float>(e.links + 1);
            }
        }
    }
    // Transfer along every link.
    for (std::size_t i = static_cast<std::size_t>(starts.back()); i < records.size(); ++i) {
        const LinkRecord& record = records[i];
        cells[index(record.to, record.race)].inflow += cells[index(record.from, record.race)].outflow;
    }
    for (int p = 0; p < planetTotal; ++p)
        shareCapacity(p);
    for (std::size_t i = 0; i < static_cast<std::size_t>(stride); ++i)
        entries[start + i].avail = entries[start + i].size;
    // Links of trees that are gone go with them; the others are paid for out of what is left.
    for (std::size_t i = static_cast<std::size_t>(starts.back()); i < records.size();) {
        const LinkRecord& record = records[i];
        SimEntry& source = entries[start + index(record.from, record.race)];
        if (source.size < 0.0f) {
            records[i] = records.back();
            records.pop_back();
            continue;
        }
        if (source.avail > 0.0f)
            source.avail = std::max(0.0f, source.avail - record.length);
        ++i;
    }
    updatePresence();
}

// Adds the planet's inflow to its trees and, while they overfill it, takes the excess from
// each race in proportion to its weakness.
void AIPlayer::shareCapacity(int p)
{
    const std::size_t start = blockStart();
    const double room = capacity[static_cast<std::size_t>(p)];
    for (int round = 0; round < MaxSharingRounds; ++round) {
        double total = 0.0;
        double weak = 0.0;
        bool anyone = false;
        for (int r = 0; r < raceTotal; ++r) {
            SimEntry& e = entries[start + index(p, r)];
            if (!(e.size >= 0.0f))
                continue;
            SimCell& c = cells[index(p, r)];
            e.size += c.inflow;
            c.inflow = 0.0f;
            total += e.size;
            weak += weakness[static_cast<std::size_t>(r)];
            anyone = true;
        }
        if (!anyone || total - room <= Tiny || weak <= 0.0)
            return;
        const double excess = total - room;
        for (int r = 0; r < raceTotal; ++r) {
            SimEntry& e = entries[start + index(p, r)];
            if (e.size >= 0.0f)
                e.size -= static_cast<float>(weakness[static_cast<std::size_t>(r)] * excess / weak);
        }
    }
}

} // namespace verda
