#pragma once

#include "Process.h"

#include <string>
#include <vector>

namespace verda {

struct LevelChoice;

// Runs a tool of the build folder (verda-sim, verda-rate) to its end, however long it takes,
// keeping its output. It runs in the build folder (beside assets.zip) unless given another.
test::ProcessResult runTool(const std::string& tool, const std::vector<std::string>& arguments,
                            const std::string& workingDirectory = "");

// Expects a tool's options to have chosen these levels, by name; no names expected means
// every level of the archive, the tools' default.
void expectChosenLevels(const std::vector<LevelChoice>& levels, const std::vector<std::string>& expected);

} // namespace verda
