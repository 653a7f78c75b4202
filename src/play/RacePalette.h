#pragma once

#include "core/Color.h"
#include "render/WorldScene.h"
#include "services/Options.h"

#include <array>
#include <vector>

namespace verda {

class Race;

// The colours a level is played in. With the standard palette a level keeps its own race
// colours and a move shows green to grow a link and red to cut one. With the colour-blind
// palette the races take colours that stay apart for protanopia, deuteranopia and tritanopia as
// well as for normal vision (docs/screens.md), the player's race always the same blue, and a
// move shows that blue to grow and orange to cut. Only the World chapter paints: the rules
// never read colours.
namespace racePalette {

// The player's race first, then the rivals in their order in the level. Each rival is as far
// as could be found from the player and from the rivals before it, so that the first ones,
// which most levels use, are the most distinct: the player's blue and the next three stay far
// apart in hue for every deficiency, the last three apart by lightness as well.
inline constexpr std::array<Color, 7> ColourBlind = {{
    {0.3f, 0.55f, 1.0f, 1.0f},  // the player: blue
    {1.0f, 0.33f, 0.0f, 1.0f},  // orange
    {1.0f, 0.6f, 0.73f, 1.0f},  // pink
    {1.0f, 1.0f, 0.0f, 1.0f},   // yellow
    {0.45f, 1.0f, 0.63f, 1.0f}, // mint
    {0.68f, 1.0f, 0.45f, 1.0f}, // lime
    {1.0f, 0.3f, 0.77f, 1.0f},  // magenta
}};

// Paints the level's races in the palette: the standard palette leaves the level's colours; the
// colour-blind one gives race i the colour i, rivals past the last colour starting again after
// the player's.
void paint(Palette palette, const std::vector<Race*>& levelRaces);

MoveColours moveColours(Palette palette);

} // namespace racePalette

} // namespace verda
