#pragma once

#include <vector>

namespace verda {

// The middle of the values, the mean of the two middle ones when their count is even; 0 for
// none.
double median(std::vector<double> values);
// The value at a share of the sorted values by nearest rank (0.95 the 95th percentile, 1 the
// largest); 0 for none.
double percentile(std::vector<double> values, double share);

} // namespace verda
