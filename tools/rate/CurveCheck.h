#pragma once

#include "Rating.h"

#include <string>
#include <vector>

namespace verda {

// One rule of the campaign's difficulty curve, and the levels that break it.
struct CurveRule {
    std::string rule;
    std::vector<std::string> faults; // "level 41: 0.15"; none when the rule holds

    bool holds() const { return faults.empty(); }
};

// The rules the campaign's margins keep, over the ratings of the archive's levels 0 to 49 in
// that order: the tutorial forgives half of its production, the first ten levels 0.3, the last
// ten at most 0.1 but some; no level is more than two ladder steps harder than both its
// neighbours; the last of any ten levels in a row is harder than the first; every level is won
// as written. None for other levels, or for a level that could not be read.
std::vector<CurveRule> checkCurve(const std::vector<LevelRating>& ratings);

// The rules as lines of text, each with "holds" or the levels that break it.
std::string formatCurveCheck(const std::vector<CurveRule>& rules);

} // namespace verda
