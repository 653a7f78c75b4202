#pragma once

#include "LevelPlayout.h"
#include "core/GameTimeText.h"

#include <string>
#include <vector>

namespace verda {

// One line of text for a level's result (without the line end).
std::string formatOutcome(const LevelOutcome& outcome);

// Every result as a JSON array, one object per level.
std::string formatJson(const std::vector<LevelOutcome>& outcomes);

// Game milliseconds as seconds, without trailing zeros: 5, 2.5, 0.02.
std::string secondsText(uint32_t milliseconds);

// A share such as a handicap, without trailing zeros: 0, 0.05, 0.3.
std::string shareText(double share);

} // namespace verda
