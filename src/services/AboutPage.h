#pragma once

#include <string>
#include <vector>

namespace verda {

// The page the about screen's link opens: the address the build names, when it names one
// (VERDA_ABOUT_URL: the game's web page, or a file that exists); otherwise the first of the
// README files that exists, as a file address; empty when none does, and the screen then
// shows no link.
std::string aboutPage(const std::string& configured, const std::vector<std::string>& readmes);

// The same for this game, started from the program's folder: the build's address, else the
// README installed with the game (build::docFolderFromProgram from the program's folder), else
// the README of the source tree the game was built from, next to its build folder.
std::string aboutPage(const std::string& programFolder);

} // namespace verda
