#pragma once

#include <string>
#include <vector>

namespace verda {

// Whether the game may start while another instance runs: the first command-line argument
// begins with "-2", whatever follows. Null means no argument.
bool allowsSecondInstance(const char* firstArgument);

// What the command line asks for. The first argument decides, as the "-2" prefix always did:
// a game, a second game, the usage, the version, or a mistake. The developers' option
// "--frame-stats" or "--frame-stats=FILE" may stand first or after a "-2" argument.
struct CommandLine {
    enum class Request { Play, Help, Version, Unknown };

    Request request = Request::Play;
    // Play even while another game runs (the first argument begins with "-2").
    bool secondInstance = false;
    // The argument that was not understood, for Request::Unknown.
    std::string unknownArgument;
    // Report the frame times at exit: on standard output, or in frameStatsFile when named.
    bool frameStats = false;
    std::string frameStatsFile;
};

// Reads the arguments that follow the program's name.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

// The usage that --help prints (and an unknown argument prints on standard error).
std::string usageText();
// The line that --version prints: the program's name and the build's version.
std::string versionText();

} // namespace verda
