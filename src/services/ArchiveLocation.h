#pragma once

#include <string>

namespace verda {

// The assets.zip the game opens. The working folder comes first, so that a game started in
// the build folder (run.sh, the tools, the tests) plays the archive packed there; a game
// started anywhere else reads the archive installed with it, in the data folder that lies at
// build::dataFolderFromProgram from the program's folder (/usr/bin -> /usr/share/verda).
// When neither folder holds one, the working folder's path is returned: opening it fails and
// the game ends with exit code 1, as it always has without its archive.
std::string assetArchivePath(const std::string& workingFolder, const std::string& programFolder);

} // namespace verda
