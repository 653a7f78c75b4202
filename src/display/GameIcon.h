#pragma once

#include <cstdint>

namespace verda {

// One size of the game's icon: size × size pixels, row by row from the top, each pixel
// 0xAARRGGBB (not premultiplied).
struct GameIconImage {
    int size;
    const uint32_t* argb;
};

// The game's icon at 16, 32, 48 and 256 pixels, drawn at build time by tools/icon.
extern const GameIconImage gameIconImages[];
extern const int gameIconImageCount;

} // namespace verda
