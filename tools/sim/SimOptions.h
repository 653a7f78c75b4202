#pragma once

#include "core/Random.h"

#include <cstdint>
#include <string>
#include <vector>

namespace verda {

// One level to play: a level number of the archive, or a level file.
struct LevelChoice {
    int number = -1;  // -1 for a file
    std::string path; // the file, when number is -1

    std::string name() const { return number >= 0 ? std::to_string(number) : path; }
};

// What verda-sim was asked to do.
struct SimOptions {
    static constexpr int LevelCount = 50;
    static constexpr int MaxPlayerDepth = 8;
    static constexpr double MaxPlayerPace = 600.0; // seconds
    static constexpr int MaxThreads = 256;
    static constexpr double MaxMinutes = 10000.0; // of game or wall time, about a week

    std::vector<LevelChoice> levels; // every level of the archive when none is named
    double minutes = 20.0;           // game-time limit per level
    bool deterministic = false;      // searches run on the simulating thread
    int playerDepth = 3;             // search depth of the player's race
    double playerPace = 0.0;         // least game seconds between the player's race's moves; 0 for none
    double playerHandicap = 0.0;     // share of the player's race's production taken away, 0 <= h < 1
    uint32_t seed = RandStart;       // where the game's random sequence starts
    double wallMinutes = 0.0;        // wall time a level may take; 0 for no limit
    std::string jsonPath;            // also write the results here as JSON
    int threads = 0;                 // threads of a deterministic search; 0 for one per core
    bool help = false;
};

// Adds the levels an argument that is no known option names: "N" or "A-B" are level numbers of
// the archive, anything else a level file ("-" and "-5" too). False with a message for an
// unknown option, a number past the last level or a backward range.
bool readLevelArgument(const std::string& text, std::vector<LevelChoice>& levels, std::string& error);

// Every level of the archive when the command line named none.
void chooseEveryLevelIfNone(std::vector<LevelChoice>& levels);

// Reads the command line (without the program name). False with a message on a mistake.
bool parseSimOptions(const std::vector<std::string>& arguments, SimOptions& options, std::string& error);

// The threads a deterministic search uses: as asked, or one per core (at least one).
int searchThreads(const SimOptions& options);

// How to call the program.
const char* simUsage();

} // namespace verda
