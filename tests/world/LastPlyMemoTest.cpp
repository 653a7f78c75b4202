// The last ply's memo must give exactly what the search it stands for would return, and a
// position that changed must be searched afresh.

#include "AIFixture.h"

#include "world/ai/LastPlyMemo.h"

#include <optional>

namespace verda {
namespace {

TEST(LastPlyMemo, AnswersEveryBetaTheSearchWouldHaveAnswered)
{
    constexpr float Start = -1000.0f;
    constexpr uint64_t Here = 7;
    const struct {
        const char* what;
        std::vector<float> bests;
        bool complete;
        uint64_t asked;
        float beta;
        std::optional<float> expected;
    } cases[] = {
        {"the first best reaches beta", {-5, 1, 3}, true, Here, -10, -5.0f},
        {"a best exactly at beta cuts there", {-5, 1, 3}, true, Here, 1, 1.0f},
        {"the first best above beta", {-5, 1, 3}, true, Here, 0.5f, 1.0f},
        {"none reaches beta: the last", {-5, 1, 3}, true, Here, 4, 3.0f},
        {"a search cut off knows its bests", {-5, 1}, false, Here, 1, 1.0f},
        {"... but not what came after them", {-5, 1}, false, Here, 2, std::nullopt},
        {"no move found anything: the start", {}, true, Here, 4, Start},
        {"nothing known of a search cut off at once", {}, false, Here, 4, std::nullopt},
        {"another position", {-5, 1, 3}, true, Here + 1, 4, std::nullopt},
        {"no position", {-5, 1, 3}, true, 0, 4, std::nullopt},
    };
    for (const auto& k : cases) {
        LastPlyMemo memo;
        memo.begin(k.asked == 0 ? 0 : Here, Start);
        memo.bests = k.bests;
        memo.complete = k.complete;
        float value = 0.0f;
        const bool known = memo.answer(k.asked, k.beta, value);
        EXPECT_EQ(known, k.expected.has_value()) << k.what;
        if (known && k.expected) {
            EXPECT_EQ(value, *k.expected) << k.what;
        }
    }
}

// Our tree and theirs, a planet apart, and a third race far off, so that each answers the
// other's waiting.
class LastPlyMemoSearch : public AIFixture {};

TEST_F(LastPlyMemoSearch, AChangedPositionIsSearchedAfresh)
{
    Race* ours = addRace();
    Race* theirs = addRace();
    Race* others = addRace();
    Planet* home = addPlanet({0, 0}, 1.0f);
    Planet* next = addPlanet({3, 0}, 1.0f);
    Planet* far = addPlanet({30, 0}, 1.0f);
    plant(ours, home, 10.0f);
    plant(theirs, next, 6.0f);
    plant(others, far, 8.0f);
    buildReachTables();

    auto searched = player(0);
    searched->snapshot();
    const float before = searched->search(AIPlayer::Lost, 0, 3, -AIPlayer::Lost);
    // Our tree grows, written straight into the snapshot's ply: what the last ply found
    // after waiting from the old position must not answer for the new one.
    SimEntry grown = searched->entry(home->index, 0);
    grown.size *= 1.5f;
    grown.avail *= 1.5f;
    searched->setEntry(home->index, 0, grown);
    const float after = searched->search(AIPlayer::Lost, 0, 3, -AIPlayer::Lost);

    auto fresh = player(0);
    fresh->snapshot();
    fresh->setEntry(home->index, 0, grown);
    EXPECT_NE(after, before) << "the change must matter to the search";
    EXPECT_EQ(after, fresh->search(AIPlayer::Lost, 0, 3, -AIPlayer::Lost));
}

} // namespace
} // namespace verda
