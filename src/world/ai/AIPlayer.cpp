/*
 * Runs the main thread's half of one computer player and the handover to and from its search. An
 * idle tick copies the world into model ply 0 and marks the player pending; the search hands its
 * choice to searched, which marks it ready, and a later tick carries it out on the live trees. The
 * snapshot keeps indexes and numbers instead of pointers, so a search need not touch live trees or
 * links. The status is atomic because it can change during a search.
 */
#include "world/ai/AIPlayer.h"

#include "platform/Clock.h"
#include "world/Link.h"
#include "world/Planet.h"
#include "world/Race.h"
#include "world/Tree.h"
#include "world/ai/SharedRoot.h"

#include <algorithm>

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

// Initialisation order matters: facts() reads the level data held by step, so step must be
// declared before plies and lastPly, which take their layout from it.
AIPlayer::AIPlayer(int race, int depth)
    : raceIndex(race),
      depth(depth),
      step(LevelFacts(planets, races)),
      plies(facts()),
      lastPly(facts())
{
    lastTick = gameNow();
    cells.assign(facts().stride, SimCell{});
    plies.reserve(1);
    step.reserve(1);
    raceHasTrees.assign(facts().races, 0);
    abandoned.resize(facts().planets);
    linked.assign(facts().planets * facts().planets, 0);
}

// The helper watches the source's status, so suspending the source stops both searches; the source
// must outlive it. Pace, move log and decision are not copied, as they serve tick alone.
AIPlayer::AIPlayer(const AIPlayer& source, RootHelperCopy)
    : raceIndex(source.raceIndex),
      depth(source.depth),
      lastTick(source.lastTick),
      cells(source.cells),
      step(source.step),
      plies(source.plies),
      lastPly(source.lastPly),
      raceHasTrees(source.raceHasTrees),
      abandoned(source.abandoned),
      moveLists(source.moveLists),
      linked(source.linked),
      clocks(source.clocks),
      stopSignal(&source.status)
{
    lastPly.forgetMemos();
}

// Defined here because destroying the unique_ptr needs the full SharedRoot, which the header only
// forward-declares.
AIPlayer::~AIPlayer() = default;

void AIPlayer::useClocks(const AIClocks* source)
{
    clocks = source;
    // Restarted because two clocks may count from different origins, which would make the next
    // elapsed time meaningless.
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
    // Unsigned subtraction survives the counter's wrap: from 4294967290 to 10 gives 16.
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
        // Idle before any early exit, so a decision that cannot be carried out is dropped and a
        // later tick takes a fresh snapshot.
        status = AIIdle;
        if (decision.kind == MoveWait) {
            wearOffPenalties(elapsed);
            break;
        }
        if (!facts().isPlanet(decision.from) || !facts().isPlanet(decision.to) || raceIndex >= raceCount() ||
            facts().planets > planets.size())
            break;
        // Set, not added to, and before the tree is looked up, so a failed move is penalised too.
        // At 1.1 the root search turns a value of 50 into 45 and -50 into -55.
        cell(decision.from, raceIndex).penalty = RepeatPenalty;
        Tree* tree = planets[static_cast<std::size_t>(decision.from)]->treeOf(races[static_cast<std::size_t>(raceIndex)]);
        if (!tree)
            break; // the tree has gone since the snapshot
        Planet* to = planets[static_cast<std::size_t>(decision.to)];
        bool made = false;
        if (decision.kind == MoveLink)
            made = tree->startLink(to);
        else if (decision.kind == MoveWithdraw)
            made = tree->withdrawLinkTo(to);
        // Only a move the world accepted starts the pace interval and enters the log.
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

// A full penalty of 1.1 takes 10000 ms of waiting to fall back to 1.0. The sizes read are those of
// ply 0, from the last snapshot.
void AIPlayer::wearOffPenalties(uint32_t elapsed)
{
    const float* size = plies.block(0).size;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SimCell& c = cells[i];
        if (size[i] > 0.0f && c.penalty > 1.0f)
            c.penalty = std::max(1.0f, c.penalty - static_cast<float>(elapsed) * PenaltyDecayPerMillisecond);
    }
}

void AIPlayer::snapshot()
{
    plies.clear();
    // Whatever the step worked out for ply 0 belongs to the old position.
    step.forget(0);
    const ModelPlies::Block model = plies.block(0);
    const std::size_t planetsSeen = std::min(facts().planets, planets.size());
    for (std::size_t p = 0; p < planetsSeen; ++p) {
        const int32_t planet = static_cast<int32_t>(p);
        for (const Tree* tree : planets[p]->trees) {
            const int r = tree->race->index;
            if (r < 0 || r >= raceCount())
                continue;
            const std::size_t i = facts().entryOf(planet, r);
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
                    plies.addLink({r, planet, link->target->index, link->plannedLength, false});
                } else if (link->state == LinkConnected) {
                    model.links[i] += 1;
                    // The comparison is strict: 200 connected steps are not enough, 201 are.
                    plies.addLink({r, planet, link->target->index, link->length, link->connectedSteps > MatureSteps});
                }
            }
        }
    }
    // The two things the search needs that the main thread changes during play.
    for (std::size_t r = 0; r < facts().races && r < races.size(); ++r)
        raceHasTrees[r] = races[r]->trees.empty() ? 0 : 1;
    for (std::size_t p = 0; p < planetsSeen; ++p) {
        std::vector<Abandoned>& copy = abandoned[p];
        copy.clear();
        for (const AbandonedEntry& gaveUp : planets[p]->abandoned)
            copy.push_back({gaveUp.race->index, gaveUp.planet->index, gaveUp.length});
    }
}

void AIPlayer::searched(const Move& chosen, double milliseconds)
{
    searchMilliseconds = milliseconds;
    // A player suspended meanwhile stays suspended, and its decision is dropped.
    int pending = AIPending;
    if (status.load() == AIPending) {
        decision = chosen;
        // The exchange succeeds only from pending, so a suspend arriving after the check above
        // still wins. The decision is written first, so ready never precedes it.
        status.compare_exchange_strong(pending, AIReady);
    }
}

SharedRoot& AIPlayer::sharedRoot()
{
    if (!root)
        root = std::make_unique<SharedRoot>(*this);
    return *root;
}

void AIPlayer::followRoot(const AIPlayer& source)
{
    plies.follow(source.plies);
    // Ply 0 has just been replaced, so results derived from the helper's previous position must
    // go.
    step.forget(0);
    cells = source.cells;
    raceHasTrees = source.raceHasTrees;
    abandoned = source.abandoned;
    clocks = source.clocks;
}

void AIPlayer::setEntry(int p, int r, const SimEntry& value)
{
    plies.setEntry(facts().entryOf(p, r), value);
    step.forget(plies.ply());
}

std::vector<LinkRecord> AIPlayer::links() const
{
    const ModelPlies::Links current = plies.links();
    return {current.begin(), current.end()};
}

void AIPlayer::setLinks(const std::vector<LinkRecord>& list)
{
    // Removing from the back leaves the other links in place. The new ones then keep the list's
    // order, in which incoming wood is summed, and float sums depend on order.
    while (plies.links().size() > 0)
        plies.removeLink(plies.links().size() - 1);
    for (const LinkRecord& record : list)
        plies.addLink(record);
    step.forget(plies.ply());
}

} // namespace verda
