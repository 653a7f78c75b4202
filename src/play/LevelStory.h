#pragma once

#include "core/Color.h"

#include <cstdint>
#include <vector>

namespace verda {

class Race;

// How the level just played went, for the results screen: every race's total tree size,
// sampled at the start, at every whole second of game time and at the end.
class LevelStory {
public:
    static constexpr uint32_t SampleMilliseconds = 1000;

    // One race's total tree size at each sample, drawn in the race's colour.
    struct Line {
        Color colour;
        std::vector<float> sizes;
    };

    // Forgets the last level's story and takes the first sample of a level just built.
    void begin(const std::vector<Race*>& races);
    // Samples each whole second of game time passed up to gameMilliseconds.
    void follow(uint32_t gameMilliseconds, const std::vector<Race*>& races);
    // The level ended at this game time: the last sample, there.
    void end(uint32_t gameMilliseconds, const std::vector<Race*>& races);

    // The game time of each sample, in milliseconds.
    const std::vector<uint32_t>& times() const { return sampleTimes; }
    // One line per race, in the level's race order: the player's first.
    const std::vector<Line>& lines() const { return raceLines; }

private:
    void sample(uint32_t gameMilliseconds, const std::vector<Race*>& races);

    std::vector<uint32_t> sampleTimes;
    std::vector<Line> raceLines;
};

} // namespace verda
