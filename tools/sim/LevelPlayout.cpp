#include "LevelPlayout.h"

#include "PlayoutWatch.h"

#include "core/Random.h"
#include "core/Statistics.h"
#include "simulation/Simulation.h"
#include "world/ai/AI.h"
#include "world/Link.h"
#include "world/Race.h"
#include "world/Tree.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace verda {

namespace {

// Milliseconds of wall time since the first call.
uint32_t wallMilliseconds()
{
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

void recordRaces(LevelOutcome& outcome)
{
    int survivors = 0;
    for (const Race* race : races) {
        RaceOutcome r;
        r.race = race->index;
        r.trees = static_cast<int>(race->trees.size());
        for (const Tree* tree : race->trees) {
            r.size += tree->size;
            for (const Link* link : tree->outgoing)
                if (link->state == LinkGrowing || link->state == LinkConnected)
                    ++r.links;
        }
        if (r.trees > 0) {
            ++survivors;
            outcome.winner = r.race;
        }
        outcome.races.push_back(r);
    }
    if (survivors != 1 || outcome.end == PlayoutTimeUp || outcome.end == PlayoutStopped)
        outcome.winner = -1;
}

} // namespace

LevelOutcome playLevel(const std::string& level, const std::string& text, const PlayoutSettings& settings)
{
    LevelOutcome outcome;
    outcome.level = level;
    outcome.playerPaceMilliseconds = settings.playerPaceMilliseconds;
    outcome.playerHandicap = settings.playerHandicap;
    outcome.seed = settings.seed;
    resetRand(settings.seed);
    linkWobblePhase = 0.0f;

    // Read by the progress beside the playout too.
    std::atomic<uint32_t> gameTime{0};
    std::vector<uint32_t> playerMoves; // outlives the simulation, whose player writes it
    Simulation simulation;
    simulation.setPlayerProduction(static_cast<float>(1.0 - settings.playerHandicap));
    AI& ai = simulation.ai();
    ai.setSynchronous(settings.deterministic);
    ai.setSearchThreads(settings.threads);
    // The computer's clock is the game's own, and game time stands still while it thinks
    // (the simulation would otherwise run thousands of steps per decision). A synchronous
    // search's budget runs on game time too, so it never runs out and the run repeats
    // exactly; a search on the worker gets the 2 seconds of real time it has in the game,
    // which keeps a huge level's decisions bounded at the price of exact repeats.
    AIClocks clocks;
    clocks.game = [&gameTime] { return gameTime.load(std::memory_order_relaxed); };
    if (settings.deterministic)
        clocks.search = clocks.game;
    else
        clocks.search = wallMilliseconds;
    ai.setClocks(clocks);
    ai.keepDecisionTimes(true);

    if (!simulation.loadLevelText(text.c_str())) {
        outcome.error = "level " + level + " is not a valid level file";
        return outcome;
    }
    if (!races.empty()) {
        AIPlayer* player = new AIPlayer(0, settings.playerDepth);
        player->setPace(settings.playerPaceMilliseconds);
        player->logMovesTo(&playerMoves);
        ai.add(player);
    }

    LevelResult result = LevelResult::Undecided;
    bool stopped = false;
    {
        const PlayoutWatch watch(ai, gameTime, settings.progress, settings.progressEveryMilliseconds,
                                 settings.wallLimitMilliseconds);
        while (result == LevelResult::Undecided && gameTime < settings.limitMilliseconds && !watch.stopped()) {
            gameTime += Simulation::StepMilliseconds;
            if (simulation.advance(Simulation::StepMilliseconds) > 0)
                result = simulation.result();
            ai.waitForSearches();
        }
        stopped = result == LevelResult::Undecided && watch.stopped();
    }
    ai.suspend();
    outcome.end = stopped                         ? PlayoutStopped
                  : result == LevelResult::Won  ? PlayoutWon
                  : result == LevelResult::Lost ? PlayoutLost
                                                : PlayoutTimeUp;
    outcome.gameMilliseconds = gameTime;
    outcome.playerMoves = playerMoves;
    recordRaces(outcome);
    const std::vector<double> times = ai.takeDecisionTimes();
    outcome.decisions = times.size();
    outcome.medianMilliseconds = median(times);
    outcome.maxMilliseconds = times.empty() ? 0.0 : *std::max_element(times.begin(), times.end());
    return outcome;
}

} // namespace verda
