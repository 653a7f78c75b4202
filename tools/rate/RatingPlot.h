#pragma once

#include "Rating.h"

#include <string>
#include <vector>

namespace verda {

// The ratings as an SVG plot: the readable levels along x in the order given, the ladder step
// each was won at on y (one gridline per step, slower paces lower, "unrated" above the
// fastest), the rated points joined by lines. The same ratings give the same bytes.
std::string plotRatingsSvg(const std::vector<LevelRating>& ratings);

} // namespace verda
