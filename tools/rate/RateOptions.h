#pragma once

#include "SimOptions.h"

#include <string>
#include <vector>

namespace verda {

// What verda-rate was asked to do.
struct RateOptions {
    static constexpr int MaxJobs = 64;

    std::vector<LevelChoice> levels; // every level of the archive when none is named
    int jobs = 1;                    // levels rated at once, each in a process of its own
    std::string tablePath;           // also write the Markdown table here
    std::string svgPath;             // write the plot of the ratings here
    bool help = false;
};

// Reads the command line (without the program name). False with a message on a mistake.
bool parseRateOptions(const std::vector<std::string>& arguments, RateOptions& options, std::string& error);

// How to call the program.
const char* rateUsage();

} // namespace verda
