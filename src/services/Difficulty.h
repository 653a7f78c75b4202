#pragma once

#include "services/Options.h"

namespace verda {

// A difficulty the player may choose and what it does: the player's race makes `production`
// times the wood its level gives it. Normal is the game as its levels are written; the others
// were chosen from the campaign's margins (docs/levels.md): on Relaxed its hardest levels
// forgive as much as its middle does on Normal, on Hard its middle is as tight as its end.
struct DifficultyChoice {
    Difficulty difficulty;
    const char* name; // as the player reads it
    float production;
};

// Every difficulty, the easiest first.
inline constexpr DifficultyChoice DifficultyChoices[] = {
    {Difficulty::Relaxed, "Relaxed", 1.25f},
    {Difficulty::Normal, "Normal", 1.0f},
    {Difficulty::Hard, "Hard", 0.85f},
};

// The production of the player's race on a difficulty, as a share of what its level gives it.
float playerProduction(Difficulty difficulty);

} // namespace verda
