/*
 * Checks median and percentile on small unsorted lists: the median averages the two middle values
 * of an even count, a percentile is one of the given values, and an empty list gives 0.
 */
#include "core/Statistics.h"

#include <gtest/gtest.h>

#include <vector>

namespace verda {
namespace {

struct RankCase {
    const char* what;
    std::vector<double> values;
    double median;
    double percentile95;
    double largest;
};

// The frame statistics, the scale governor, verda-shot and verda-sim all report through these.
TEST(Statistics, MedianAndNearestRankPercentiles)
{
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i)
        hundred.push_back(i);
    // Ranks round up: of four values 0.95 * 4 = 3.8 picks the fourth, of a hundred exactly the
    // 95th.
    const RankCase cases[] = {
        {"none", {}, 0.0, 0.0, 0.0},
        {"one", {7.0}, 7.0, 7.0, 7.0},
        {"odd count, unsorted", {5.0, 1.0, 3.0}, 3.0, 5.0, 5.0},
        {"even count: the mean of the middle two", {4.0, 1.0, 3.0, 2.0}, 2.5, 4.0, 4.0},
        {"a hundred, descending", hundred, 50.5, 95.0, 100.0},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(median(c.values), c.median);
        EXPECT_DOUBLE_EQ(percentile(c.values, 0.95), c.percentile95);
        EXPECT_DOUBLE_EQ(percentile(c.values, 1.0), c.largest);
    }
}

} // namespace
} // namespace verda
