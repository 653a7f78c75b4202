#pragma once

#include <string>
#include <vector>

namespace verda {

struct LevelChoice;

// What a run of one of the built tools gave.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a tool of the build folder (verda-sim, verda-rate) with its output kept in a scratch
// folder (as out.txt and err.txt), and waits for that process by its own id. It runs in the
// build folder (beside assets.zip) unless given another.
ToolRun runTool(const std::string& tool, const std::vector<std::string>& arguments, const std::string& folder,
                const std::string& workingDirectory = "");

// A file's whole contents; empty when it cannot be read.
std::string slurp(const std::string& path);

// Expects a tool's options to have chosen these levels, by name; no names expected means
// every level of the archive, the tools' default.
void expectChosenLevels(const std::vector<LevelChoice>& levels, const std::vector<std::string>& expected);

} // namespace verda
