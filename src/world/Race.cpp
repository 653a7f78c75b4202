/*
 * Holds the level's race list, which each new race joins at the back, and takes trees off a race
 * without keeping their order.
 */
#include "world/Race.h"

#include <algorithm>

namespace verda {

std::vector<Race*> races;

Race::Race(const Color& color, float grow, float weakness, float linkGrow)
    : color(color), index(static_cast<int>(races.size())), grow(grow), weakness(weakness), linkGrow(linkGrow)
{
    races.push_back(this);
}

void Race::removeTree(Tree* tree)
{
    auto found = std::find(trees.begin(), trees.end(), tree);
    if (found == trees.end())
        return;
    *found = trees.back();
    trees.pop_back();
}

} // namespace verda
