#pragma once

#include "services/Settings.h"

#include <array>
#include <cstdint>
#include <string>

namespace verda {

// The player's best winning time of each level, in milliseconds of game time, in the file
// "besttimes" beside the settings (never inside the settings file, whose format stays as it
// is):
//
//   {
//   	best: [161240, 0, 0, ... one per level, 0 for none]
//   }
//
// A missing or damaged file means no best times and costs nothing else; it is written as
// crash-safely as the settings.
class BestTimes {
public:
    // The player's best times, loaded on first use.
    static BestTimes& instance();

    // Best times over an explicit file, none yet and not loaded; with an empty path they are
    // kept in memory only (tools and tests).
    explicit BestTimes(std::string filePath);

    // Reads the file; false (and no best times) when it is missing or damaged.
    bool load();
    // Writes the file; false when it could not be written whole, or there is no file.
    bool save() const;
    // The file's text exactly as save() writes it.
    std::string text() const;

    // The level's best winning time; 0 when it has none.
    uint32_t best(int level) const;
    // A win of the level that took this much game time: true when it is the level's best
    // (the first win or a quicker one), which is then saved.
    bool recordWin(int level, uint32_t milliseconds);

private:
    friend class BestTimesParser;

    std::string filePath;
    std::array<uint32_t, Settings::LevelCount> times{};
};

} // namespace verda
