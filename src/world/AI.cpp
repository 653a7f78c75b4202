/*
 * Owns the added computer players until clear destroys them all.
 */
#include "world/AI.h"

namespace verda {

void AI::clear()
{
    playerList.clear();
}

void AI::add(AIPlayer* player)
{
    playerList.emplace_back(player);
}

void AI::tick() {}

void AI::suspend() {}

} // namespace verda
