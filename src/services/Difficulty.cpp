/*
 * Looks up a difficulty's production factor in the shared table, with 1 as fallback.
 */
#include "services/Difficulty.h"

namespace verda {

float playerProduction(Difficulty difficulty)
{
    for (const DifficultyChoice& choice : DifficultyChoices)
        if (choice.difficulty == difficulty)
            return choice.production;
    return 1.0f;
}

} // namespace verda
