#pragma once

#include "Rating.h"

#include <string>
#include <vector>

namespace verda {

// The ratings as a Markdown table, one row per level in the order given: its rating in
// seconds ("unrated" when won at no pace of the ladder), the game time of the win at that
// pace, and every pace tried with how it ended.
std::string formatRatingTable(const std::vector<LevelRating>& ratings);

} // namespace verda
