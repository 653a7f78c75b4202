#pragma once

#include <string>

namespace verda {

// The per-user folder the game keeps its progress in, ending in '/': $XDG_DATA_HOME/Verda/,
// else $HOME/.local/share/Verda/, else the same in the account's home from the password
// database. Found and created (with its parents) on the first call and kept. When no folder
// can be made there, one line on standard error says so and the path is returned all the same
// (the settings file then simply fails to open); when no home folder is known at all, the
// line says that and the path is empty.
std::string userDataFolder();

// Where the data folder belongs, without the final '/', from $XDG_DATA_HOME, $HOME and the
// account's home (each null when unset): the first that is an absolute path decides; empty
// when none is.
std::string dataFolderFor(const char* xdgDataHome, const char* home, const char* accountHome);

} // namespace verda
