/*
 * Recolours a level's races for the colour-blind palette and gives the move colours that go with
 * each palette.
 */
#include "play/RacePalette.h"

#include "world/Race.h"

namespace verda::racePalette {

void paint(Palette palette, const std::vector<Race*>& levelRaces)
{
    if (palette != Palette::ColourBlind)
        return;
    const std::size_t rivalColours = ColourBlind.size() - 1;
    // With six rival colours, race 6 takes the last one and race 7 gets 1 + 6 % 6 = 1, the first
    // rival's again.
    for (std::size_t i = 0; i < levelRaces.size(); ++i)
        levelRaces[i]->color = i == 0 ? ColourBlind[0] : ColourBlind[1 + (i - 1) % rivalColours];
}

MoveColours moveColours(Palette palette)
{
    if (palette == Palette::ColourBlind)
        return {ColourBlind[0], {1.0f, 0.5f, 0.0f, 1.0f}};
    return {{0.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}};
}

} // namespace verda::racePalette
