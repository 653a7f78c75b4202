#pragma once

#include <cstdint>

namespace verda {

// How fast a level plays: its game clock runs one, two or four times as fast as the frames'.
// The player steps through the speeds with the F key or the corner control; every new level
// starts at x1.
class GameSpeed {
public:
    // The speeds in the order the player steps through them.
    static constexpr int Factors[] = {1, 2, 4};

    // x1 -> x2 -> x4 -> x1.
    void cycle();
    // Back to x1 (a new level).
    void reset() { index = 0; }
    int factor() const { return Factors[index]; }

    // A frame of dt milliseconds plays factor() rounds of dt of game time, one after another.
    // Each round after the first runs the game clock dt further ahead of the frames' clock
    // (see clock): call it before that round plays.
    void runAhead(int dt) { added += static_cast<uint32_t>(dt); }
    // The game clock at a moment of the frames' clock: the frames' clock itself, plus all the
    // game time fast-forward has added. At x1 it runs with the frames' clock, at x4 four times
    // as fast, and it never runs backward.
    uint32_t clock(uint32_t framesClock) const { return framesClock + added; }

private:
    int index = 0;
    uint32_t added = 0;
};

} // namespace verda
