// The game's search against a plain one: positions taken from levels played part of the way
// by the computer, searched by both, must give the same decisions, the same model positions
// and the same values to the last bit. The game's search works out only what a move changes
// and keeps its sums in a fixed order; the plain one works everything out from scratch.

#include "PlainSearch.h"
#include "PlayedLevelFixture.h"


namespace verda {
namespace {

class AISearchDifferentialTest : public PlayedLevelFixture {
protected:
    // The game's current model ply against a plain position, bit for bit.
    static void expectSamePosition(const AIPlayer& game, const PlainSearch::Position& plain)
    {
        for (int p = 0; p < game.planetCount(); ++p) {
            for (int r = 0; r < game.raceCount(); ++r) {
                const SimEntry e = game.entry(p, r);
                const std::size_t i = static_cast<std::size_t>(p) * game.raceCount() + r;
                ASSERT_EQ(floatBits(e.size), floatBits(plain.size[i])) << "size of planet " << p << " race " << r;
                ASSERT_EQ(floatBits(e.avail), floatBits(plain.avail[i])) << "avail of planet " << p << " race " << r;
                ASSERT_EQ(e.links, plain.links[i]) << "links of planet " << p << " race " << r;
            }
        }
        const std::vector<LinkRecord> links = game.links();
        ASSERT_EQ(links.size(), plain.records.size());
        for (std::size_t k = 0; k < plain.records.size(); ++k) {
            const LinkRecord& a = links[k];
            const LinkRecord& b = plain.records[k];
            ASSERT_TRUE(a.race == b.race && a.from == b.from && a.to == b.to
                        && floatBits(a.length) == floatBits(b.length) && a.mature == b.mature)
                << "record " << k;
        }
    }
};

TEST_F(AISearchDifferentialTest, GameSearchFindsThePlainSearchsValuesAndMoves)
{
    const PlayedPosition positions[] = {
        {"tests/fixtures/levels/crowded.level", 12000},
        {"tests/fixtures/levels/showcase.level", 40000},
        {"tests/fixtures/levels/midsize.level", 30000},
        {"assets/levels/level.12", 30000},
        {"assets/levels/level.30", 12000},
        {"assets/levels/level.49", 20000},
        {"assets/levels/level.46", 10000},
    };
    for (const PlayedPosition& at : positions) {
        SCOPED_TRACE(std::string(at.level) + " at " + std::to_string(at.milliseconds) + " ms");
        SetUp();
        gameTime = 0;
        playTo(at);
        if (HasFatalFailure())
            return;
        for (int r = 0; r < static_cast<int>(races.size()); ++r) {
            if (races[static_cast<std::size_t>(r)]->trees.empty())
                continue;
            SCOPED_TRACE("race " + std::to_string(r));
            auto game = player(r);
            game->snapshot();
            PlainSearch plain(r);
            // A repeat penalty on the race's first tree for every other race.
            if (r % 2 == 1) {
                const int from = races[static_cast<std::size_t>(r)]->trees.front()->planet->index;
                game->cell(from, r).penalty = 1.1f;
                plain.penalty[static_cast<std::size_t>(from) * races.size() + r] = 1.1f;
            }
            expectSamePosition(*game, plain.root);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(game->decide(3), plain.decide(3));

            // Values at each depth, in the full window and in windows around, above and
            // below the value, where the cut-offs come at other places.
            for (int depth = 1; depth <= 3; ++depth) {
                const float full = plain.search(plain.root, AIPlayer::Lost, r, depth, -AIPlayer::Lost);
                ASSERT_EQ(floatBits(game->search(AIPlayer::Lost, r, depth, -AIPlayer::Lost)), floatBits(full)) << "depth " << depth;
                const float windows[][2] = {{full - 1.0f, full + 1.0f}, {full + 1.0f, full + 4.0f}, {full - 4.0f, full - 1.0f}};
                for (const auto& w : windows)
                    EXPECT_EQ(floatBits(game->search(w[0], r, depth, w[1])), floatBits(plain.search(plain.root, w[0], r, depth, w[1])))
                        << "depth " << depth << " window " << w[0] << " .. " << w[1];
            }

            // Every move: the position it leads to, and every answer's value two plies on.
            std::vector<Move> moves;
            game->generateMoves(r, moves);
            ASSERT_EQ(moves, plain.moves(plain.root, r));
            for (const Move& m : moves) {
                const PlainSearch::Position next = plain.after(plain.root, r, m);
                game->apply(r, m);
                expectSamePosition(*game, next);
                for (int i = 0; i < static_cast<int>(races.size()); ++i) {
                    if (i == r || !plain.present(next, i))
                        continue;
                    EXPECT_EQ(floatBits(game->search(AIPlayer::Lost, i, 2, -AIPlayer::Lost)),
                              floatBits(plain.search(next, AIPlayer::Lost, i, 2, -AIPlayer::Lost)))
                        << "answer of race " << i << " to move " << m.kind << " " << m.from << " -> " << m.to;
                }
                game->undo();
                if (HasFatalFailure())
                    return;
            }
        }
        TearDown();
    }
}

} // namespace
} // namespace verda
