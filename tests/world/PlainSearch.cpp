/*
 * Searches a model of the world for one race's next move. The constructor copies trees and links
 * into root; decide tries the race's moves on it and has search value the replies to a limited
 * depth. Both take their moves from moves and their next position from after, which applies a move
 * and then runs step, so the whole model grows with every ply. Positions are separate copies,
 * while penalty and mayLink belong to the search and hold for all plies. The order of moves and of
 * the float sums is part of the result, as ties and rounding depend on it.
 */
#include "PlainSearch.h"

#include "world/Link.h"
#include "world/Planet.h"
#include "world/Race.h"
#include "world/Tree.h"

#include <algorithm>
#include <cmath>

namespace verda {

namespace {

constexpr float MoveDt = 0.5f;
constexpr int MatureSteps = 200;
// Ends the sharing loop even if rounding keeps the excess above its tolerance.
constexpr int MaxSharingRounds = 64;

} // namespace

PlainSearch::PlainSearch(int race)
    : race(race), planetTotal(static_cast<int>(planets.size())), raceTotal(static_cast<int>(races.size()))
{
    const std::size_t entries = static_cast<std::size_t>(planetTotal) * raceTotal;
    // An entry is one planet and race pair; -1 marks a pair without a tree, as opposed to a tree
    // of size 0.
    root.size.assign(entries, -1.0f);
    root.avail.assign(entries, -1.0f);
    root.links.assign(entries, 0);
    penalty.assign(entries, 1.0f);
    mayLink.assign(entries, 1);
    for (int p = 0; p < planetTotal; ++p) {
        for (const Tree* tree : planets[static_cast<std::size_t>(p)]->trees) {
            const int r = tree->race->index;
            const std::size_t i = at(p, r);
            root.size[i] = tree->size;
            root.avail[i] = tree->woodSize;
            for (const Link* link : tree->outgoing) {
                // A growing link counts with its planned length and feeds its target in the model
                // as if it had arrived. It also bars its tree from starting links at every depth,
                // and cannot be withdrawn.
                if (link->state == LinkGrowing) {
                    ++root.links[i];
                    mayLink[i] = 0;
                    root.records.push_back({r, p, link->target->index, link->plannedLength, false});
                } else if (link->state == LinkConnected) {
                    ++root.links[i];
                    // Strictly more: after 200 connected steps a link may not yet be withdrawn,
                    // after 201 it may. Links in other states are left out.
                    root.records.push_back({r, p, link->target->index, link->length, link->connectedSteps > MatureSteps});
                }
            }
        }
    }
}

Move PlainSearch::decide(int d) const
{
    const std::vector<Move> list = moves(root, race);
    float best = AIPlayer::Lost;
    int chosen = -1;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const Move& m = list[k];
        const Position next = after(root, race, m);
        for (int i = 0; i < raceTotal; ++i) {
            // Rivals are taken from the real world here, whereas search goes by the model
            // position.
            if (i == race || races[static_cast<std::size_t>(i)]->trees.empty())
                continue;
            // The rival's value is negated to be ours, and -best is its limit. A reply cut off
            // there gives v <= best, and a penalty of 1 or more just lowers it further, so the
            // cut-off cannot change the choice.
            float v = -search(next, AIPlayer::Lost, i, d - 1, -best);
            // Using the absolute value makes the penalty lower both signs: with 1.1, a value of 10
            // becomes 9 and -10 becomes -11. Waiting is not penalised.
            if (m.kind != MoveWait)
                v += (1.0f - penalty[at(m.from, race)]) * std::fabs(v);
            // On a tie the earlier move stays, and waiting is first in the list.
            if (v > best) {
                best = v;
                chosen = static_cast<int>(k);
            }
        }
    }
    return chosen < 0 ? Move{} : list[static_cast<std::size_t>(chosen)];
}

float PlainSearch::search(const Position& position, float alpha, int r, int depth, float beta) const
{
    // Tested before the depth, so a race that is gone counts as lost at the last ply too, not as a
    // sum of sizes.
    if (!present(position, r))
        return AIPlayer::Lost;
    if (depth <= 0)
        return evaluate(position, r);
    float best = AIPlayer::Lost;
    for (const Move& m : moves(position, r)) {
        const Position next = after(position, r, m);
        bool answered = false;
        for (int i = 0; i < raceTotal; ++i) {
            if (i == r || !present(next, i))
                continue;
            answered = true;
            // One rival answers at a time, and the mover keeps the best value over the rivals. The
            // window is negated and swapped for the other side.
            const float v = -search(next, -beta, i, depth - 1, -alpha);
            if (v > best) {
                best = v;
                alpha = std::max(alpha, v);
                if (v >= beta)
                    return v;
            }
        }
        // Nobody left to answer: the move has won (or, with r gone too, lost) the model.
        if (!answered) {
            const float v = present(next, r) ? -AIPlayer::Lost : AIPlayer::Lost;
            if (v > best) {
                best = v;
                alpha = std::max(alpha, v);
                if (v >= beta)
                    return v;
            }
        }
    }
    return best;
}

PlainSearch::Position PlainSearch::after(const Position& position, int r, const Move& move) const
{
    Position next = position;
    if (move.kind == MoveLink) {
        // Entered as mature, so a later ply may withdraw it again.
        next.records.push_back({r, move.from, move.to, move.distance, true});
        const std::size_t from = at(move.from, r);
        // This affects the growth of the coming step alone; at its end, step works out avail anew
        // from the sizes and links.
        next.avail[from] -= move.distance;
        next.links[from] += 1;
        const std::size_t to = at(move.to, r);
        // Size 0 makes the entry a tree, so that step lets it grow and take what the link brings;
        // at -1 it would be skipped.
        if (next.size[to] < 0.0f)
            next.size[to] = next.avail[to] = 0.0f;
    } else if (move.kind == MoveWithdraw) {
        const LinkRecord record = next.records[static_cast<std::size_t>(move.record)];
        const std::size_t from = at(record.from, record.race);
        next.avail[from] += record.length;
        next.links[from] -= 1;
        // The last record fills the gap, so record numbers shift: a withdrawal is valid just for
        // the position its list was made from.
        next.records[static_cast<std::size_t>(move.record)] = next.records.back();
        next.records.pop_back();
    }
    step(next);
    return next;
}

// One model step of MoveDt, from scratch.
void PlainSearch::step(Position& position) const
{
    const std::size_t entries = position.size.size();
    std::vector<float> outflow(entries, 0.0f);
    std::vector<float> inflow(entries, 0.0f);
    for (int r = 0; r < raceTotal; ++r) {
        for (int p = 0; p < planetTotal; ++p) {
            const std::size_t i = at(p, r);
            if (!(position.avail[i] >= 0.0f))
                continue;
            // With no wood the logarithm is 0 and the growth still 0.5 x grow x rich; with 10 it
            // is (ln 9 + 1) x 0.5, about 1.6 times the same.
            const float g = (std::log(position.avail[i] * 0.8f + 1.0f) + 1.0f) * MoveDt *
                            races[static_cast<std::size_t>(r)]->grow * planets[static_cast<std::size_t>(p)]->rich;
            // Without links a tree keeps its growth; with two it keeps a third and sends a third
            // down each.
            if (position.links[i] < 1)
                inflow[i] = g;
            else
                outflow[i] = inflow[i] = g / static_cast<float>(position.links[i] + 1);
        }
    }
    // Outflows are complete before this loop, so what arrives is not passed on within the same
    // step.
    for (const LinkRecord& record : position.records)
        inflow[at(record.to, record.race)] += outflow[at(record.from, record.race)];
    // A full planet takes its excess from each tree in proportion to the race's weakness;
    // the planet's sums are taken in double.
    for (int p = 0; p < planetTotal; ++p) {
        const double room = planets[static_cast<std::size_t>(p)]->capacity;
        for (int round = 0; round < MaxSharingRounds; ++round) {
            double total = 0.0;
            double weak = 0.0;
            bool anyone = false;
            for (int r = 0; r < raceTotal; ++r) {
                const std::size_t i = at(p, r);
                // A tree pushed below 0 drops out of the next round. With room 20, equal weakness
                // and sizes 24 and 2, the excess of 6 leaves 21 and -1; the second round takes the
                // last 1 from the first tree.
                if (!(position.size[i] >= 0.0f))
                    continue;
                position.size[i] += inflow[i];
                // Cleared so that later rounds do not add the growth again.
                inflow[i] = 0.0f;
                total += position.size[i];
                weak += races[static_cast<std::size_t>(r)]->weakness;
                anyone = true;
            }
            if (!anyone || total - room <= 0.000001 || weak <= 0.0)
                break;
            for (int r = 0; r < raceTotal; ++r) {
                const std::size_t i = at(p, r);
                if (position.size[i] >= 0.0f)
                    position.size[i] -= static_cast<float>(races[static_cast<std::size_t>(r)]->weakness * (total - room) / weak);
            }
        }
    }
    position.avail = position.size;
    for (std::size_t k = 0; k < position.records.size();) {
        const LinkRecord& record = position.records[k];
        const std::size_t from = at(record.from, record.race);
        if (position.size[from] < 0.0f) {
            // k stays where it is, because the record moved into this place has not been checked
            // yet.
            position.records[k] = position.records.back();
            position.records.pop_back();
            continue;
        }
        if (position.avail[from] > 0.0f)
            position.avail[from] = std::max(0.0f, position.avail[from] - record.length);
        ++k;
    }
}

std::vector<Move> PlainSearch::moves(const Position& position, int r) const
{
    std::vector<Move> list{Move{}};
    for (std::size_t k = 0; k < position.records.size(); ++k) {
        const LinkRecord& record = position.records[k];
        if (record.race == r && record.mature)
            list.push_back({MoveWithdraw, record.from, record.to, 0.0f, static_cast<int32_t>(k)});
    }
    const auto linked = [&](int j, int q) {
        // Either direction counts, so a race does not link back along its own link.
        for (const LinkRecord& record : position.records)
            if (record.race == r && ((record.from == j && record.to == q) || (record.from == q && record.to == j)))
                return true;
        return false;
    };
    for (int j = 0; j < planetTotal; ++j) {
        const std::size_t i = at(j, r);
        if (!(position.size[i] > 0.0f) || !mayLink[i])
            continue;
        const Planet* planet = planets[static_cast<std::size_t>(j)];
        for (const ReachEntry& reach : planet->reach) {
            const int q = reach.planet->index;
            // The wood must exceed both the distance and the length at which such a link was last
            // abandoned: after 6, wood of 6 is refused and 6.5 accepted. Without a record the
            // length is -1 and does not bind.
            if (reach.distance < position.avail[i] && !linked(j, q) &&
                position.avail[i] > planet->abandonedLength(races[static_cast<std::size_t>(r)], reach.planet))
                list.push_back({MoveLink, j, q, reach.distance, 0});
        }
    }
    return list;
}

float PlainSearch::evaluate(const Position& position, int r) const
{
    float score = 0.0f;
    for (int p = 0; p < planetTotal; ++p) {
        for (int i = 0; i < raceTotal; ++i) {
            const float s = position.size[at(p, i)];
            // Pairs without a tree hold a negative size, which would distort the sum. With own
            // trees of 12 and 3 against 10 the score is 5.
            if (s >= 0.0f)
                score += i == r ? s : -s;
        }
    }
    return score;
}

bool PlainSearch::present(const Position& position, int r) const
{
    for (int p = 0; p < planetTotal; ++p)
        if (position.size[at(p, r)] > 0.0f)
            return true;
    return false;
}

} // namespace verda
