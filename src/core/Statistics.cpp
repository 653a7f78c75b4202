/*
 * Picks values by rank through partial sorting, on by-value copies that may be reordered freely.
 */
#include "core/Statistics.h"

#include <algorithm>
#include <cstddef>

namespace verda {

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    const double upper = *middle;
    if (values.size() % 2 == 1)
        return upper;
    // Everything before middle is no larger than upper, so the maximum there is the other middle
    // value: 4, 1, 3, 2 gives 2.5.
    return (*std::max_element(values.begin(), middle) + upper) / 2.0;
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0.0;
    // Rounds up: 0.95 of 10 values is 9.5, hence rank 10.
    const std::size_t rank = static_cast<std::size_t>(share * static_cast<double>(values.size()) + 0.999999);
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(rank, 1, values.size()) - 1);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

} // namespace verda
