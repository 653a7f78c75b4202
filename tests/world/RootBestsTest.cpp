// What one thread of a shared root learns from the other must only ever bound a pair below the
// value that would make it the decision: a higher best from an earlier pair bounds as it is, one
// from a later pair one step lower (a tie goes to the earlier pair, which must come back
// exact), and a thread never bounds itself with its own published best.

#include "world/ai/RootBests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace verda {
namespace {

TEST(RootBests, BoundsAPairOnlyBelowWhatWouldMakeItTheDecision)
{
    constexpr uint32_t Asked = 10; // the place of the pair asked, in the root's order
    const float justBelow5 = std::nextafter(5.0f, -std::numeric_limits<float>::infinity());
    const struct {
        const char* what;
        std::optional<std::pair<uint32_t, float>> other; // the other thread's best: place, value
        std::optional<std::pair<uint32_t, float>> mine;  // this thread's own, as published
        float own;
        float expected;
    } cases[] = {
        {"nothing known of the other thread", std::nullopt, std::nullopt, 2.0f, 2.0f},
        {"the other's best from an earlier pair, higher", {{4, 5.0f}}, std::nullopt, 2.0f, 5.0f},
        {"the other's best from a later pair, higher: a step below it", {{12, 5.0f}}, std::nullopt, 2.0f, justBelow5},
        {"the other's best lower than the own", {{4, 1.0f}}, std::nullopt, 2.0f, 2.0f},
        {"a later pair a step above the own best", {{12, std::nextafter(2.0f, 3.0f)}}, std::nullopt, 2.0f, 2.0f},
        {"the own published best is not the other's", std::nullopt, {{4, 5.0f}}, 2.0f, 2.0f},
        {"nothing taken yet on either side", std::nullopt, std::nullopt, -1000000.0f, -1000000.0f},
    };
    for (const auto& k : cases) {
        // What the threads took at the root before is forgotten.
        RootBests bests;
        bests.take(1, 0, 100.0f);
        bests.clear();
        if (k.other)
            bests.take(1, k.other->first, k.other->second);
        if (k.mine)
            bests.take(0, k.mine->first, k.mine->second);
        EXPECT_EQ(bests.boundFor(0, Asked, k.own), k.expected) << k.what;
    }
}

} // namespace
} // namespace verda
