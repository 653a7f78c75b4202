#pragma once

#include "Rating.h"

#include <string>
#include <vector>

namespace verda {

// The ratings as a Markdown table, one row per level in the order given: its margin on each
// difficulty (measured on Normal, computed for the others; "unrated" when won at no handicap
// of the ladder), the seed that won at the margin and when, whether race 0 won the level as
// written with the game's own seed (the proof) and whether the runs were monotone, and every
// run by handicap.
std::string formatRatingTable(const std::vector<LevelRating>& ratings);

} // namespace verda
