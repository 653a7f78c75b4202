// The computer's searches on two threads (verda-sim --deterministic --threads 2) must decide
// exactly as one thread does: a root shared by two on positions the computer reached in
// fixture and shipped levels, and where two root moves are worth the same to the last bit, so
// that only the order of the root's moves tells them apart; and races searched on two threads
// must play a level out as one thread plays it. The ...Threads suite runs again under
// ThreadSanitizer, so it keeps to small positions; the shipped levels' are in AISplitRoot.

#include "LevelPlayout.h"
#include "PlayedLevelFixture.h"
#include "SimReport.h"

#include "world/ai/SharedRoot.h"

#include <vector>

namespace verda {
namespace {

class AISplitRoot : public PlayedLevelFixture {
protected:
    // Decides for race r with one thread and with two, on the same snapshot and penalties.
    void expectSameDecision(int r, int depth, const std::vector<std::pair<int, float>>& penalties)
    {
        auto single = player(r);
        auto split = player(r);
        single->snapshot();
        split->snapshot();
        for (const auto& [planet, penalty] : penalties) {
            single->cell(planet, r).penalty = penalty;
            split->cell(planet, r).penalty = penalty;
        }
        EXPECT_EQ(split->sharedRoot().decide(depth), single->decide(depth)) << "depth " << depth;
        // The helper is made once and follows each new root: a second decision on the same
        // players, with every penalty worn off, must agree too.
        for (const auto& [planet, penalty] : penalties) {
            single->cell(planet, r).penalty = 1.0f;
            split->cell(planet, r).penalty = 1.0f;
        }
        single->snapshot();
        split->snapshot();
        EXPECT_EQ(split->sharedRoot().decide(depth), single->decide(depth)) << "depth " << depth << ", penalties worn off";
    }

    // Every race with trees at a position: one thread against two, with and without penalties.
    void expectSameDecisionsAt(const PlayedPosition& at)
    {
        SCOPED_TRACE(std::string(at.level) + " at " + std::to_string(at.milliseconds) + " ms");
        gameTime = 0;
        playTo(at);
        if (HasFatalFailure())
            return;
        int searched = 0;
        for (int r = 0; r < static_cast<int>(races.size()); ++r) {
            const std::vector<Tree*>& trees = races[static_cast<std::size_t>(r)]->trees;
            if (trees.empty())
                continue;
            SCOPED_TRACE("race " + std::to_string(r));
            ++searched;
            // Repeat penalties on the race's first and last trees, as after two recent moves:
            // the root's moves from there are then valued below their search's value.
            const std::vector<std::pair<int, float>> penalties{{trees.front()->planet->index, 1.1f},
                                                               {trees.back()->planet->index, 1.05f}};
            expectSameDecision(r, 3, penalties);
            expectSameDecision(r, 2, {});
        }
        EXPECT_GE(searched, 2) << "a position with one race left decides nothing";
    }
};

class AISplitRootThreads : public AISplitRoot {};

TEST_F(AISplitRoot, DecidesAsOneThreadOnPlayedPositions)
{
    const PlayedPosition positions[] = {
        {"tests/fixtures/levels/busy.level", 20000},
        {"tests/fixtures/levels/brisk.level", 15000},
        {"tests/fixtures/levels/showcase.level", 60000},
        {"assets/levels/level.18", 25000},
        {"assets/levels/level.39", 8000},
        {"assets/levels/level.34", 15000},
    };
    for (const PlayedPosition& at : positions) {
        SetUp();
        expectSameDecisionsAt(at);
        if (HasFatalFailure())
            return;
        TearDown();
    }
}

TEST_F(AISplitRootThreads, DecidesAsOneThreadOnAPlayedPosition)
{
    expectSameDecisionsAt({"tests/fixtures/levels/showcase.level", 10000});
}

// Every race due in the same ticks, on two threads: the root of the one whose last search
// took longest shared by both, the others searched whole beside it (crowded.level's three
// races think about as long as each other; in frame.level one race thinks far longer than the
// rest). Either way the level must play out to the same line as on one thread.
TEST_F(AISplitRootThreads, RacesOnTwoThreadsPlayALevelOutAsOneThread)
{
    const std::pair<const char*, uint32_t> levels[] = {{"crowded.level", 15000}, {"frame.level", 10000}};
    for (const auto& [name, milliseconds] : levels) {
        SCOPED_TRACE(name);
        PlayoutSettings settings;
        settings.deterministic = true;
        settings.limitMilliseconds = milliseconds;
        std::string lines[2];
        for (int threads = 1; threads <= 2; ++threads) {
            settings.threads = threads;
            const std::string line = formatOutcome(playLevel(name, fixture(name), settings));
            lines[threads - 1] = line.substr(0, line.find(" (median "));
        }
        EXPECT_NE(lines[0].find("race 1: size"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[1], lines[0]);
    }
}

// Our tree between two planets alike in every way, one above and one below it, numbered one
// after the other so that every sum over the planets runs the same way whichever is linked;
// their tree far out of reach, so that it only waits.
TEST_F(AISplitRootThreads, TiedRootMovesGoToTheFirstInOrder)
{
    Race* ours = addRace();
    Race* theirs = addRace();
    Planet* home = addPlanet({0, 0}, 1.0f);
    Planet* above = addPlanet({0, 3}, 1.0f);
    Planet* below = addPlanet({0, -3}, 1.0f);
    Planet* far = addPlanet({40, 0}, 1.0f);
    plant(ours, home, 10.0f);
    plant(theirs, far, 10.0f);
    buildReachTables();
    ASSERT_EQ(above->index + 1, below->index);

    auto single = player(0);
    auto split = player(0);
    single->snapshot();
    split->snapshot();
    std::vector<Move> moves;
    single->generateMoves(0, moves);
    // Waiting, then the two links, handed to whichever thread asks first: the tie is settled
    // between the threads or within one.
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].kind, MoveWait);
    ASSERT_EQ(moves[1].kind, MoveLink);
    ASSERT_EQ(moves[2].kind, MoveLink);
    EXPECT_EQ(moves[1].from, home->index);
    EXPECT_EQ(moves[1].to + moves[2].to, above->index + below->index);

    for (int depth = 1; depth <= 3; ++depth) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        float value[2];
        for (int k = 0; k < 2; ++k) {
            single->apply(0, moves[static_cast<std::size_t>(k) + 1]);
            value[k] = -single->search(AIPlayer::Lost, 1, depth - 1, -AIPlayer::Lost);
            single->undo();
        }
        ASSERT_EQ(floatBits(value[0]), floatBits(value[1])) << "the two links are worth the same";
        const Move chosen = single->decide(depth);
        ASSERT_EQ(chosen, moves[1]) << "linking beats waiting here, and the first link is kept";
        EXPECT_EQ(split->sharedRoot().decide(depth), chosen);
    }
}

} // namespace
} // namespace verda
