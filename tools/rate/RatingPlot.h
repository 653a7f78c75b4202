#pragma once

#include "Rating.h"

#include <string>
#include <vector>

namespace verda {

// The margins as an SVG plot: the readable levels along x in the order given, the ladder step
// each was won at on y (one gridline per step, larger handicaps lower, "unrated" above the
// handicap 0), the rated points joined by lines. The same ratings give the same bytes.
std::string plotRatingsSvg(const std::vector<LevelRating>& ratings);

} // namespace verda
