#pragma once

#include <string>

namespace verda {

// The per-user folder the game keeps its progress in, ending in '/':
// $XDG_DATA_HOME/Verda/, or $HOME/.local/share/Verda/ when XDG_DATA_HOME is unset or empty.
// The folder (and its parents) are created when missing; a failure to create it is not
// reported here: the settings file then simply fails to open.
std::string userDataFolder();

} // namespace verda
