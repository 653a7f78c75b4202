#pragma once

#include "Rating.h"

#include <string>
#include <vector>

namespace verda {

// A pace in seconds without trailing zeros: 8, 1.5, 0.7.
std::string paceText(uint32_t milliseconds);

// The ratings as a Markdown table, one row per level in the order given: its rating in
// seconds ("unrated" when won at no pace of the ladder), the game time of the win at that
// pace, and every pace tried with how it ended.
std::string formatRatingTable(const std::vector<LevelRating>& ratings);

} // namespace verda
