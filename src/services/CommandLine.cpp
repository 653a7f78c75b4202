/*
 * Turns the argument list into a CommandLine record and builds the help and version texts, leaving
 * it to the caller to act on them. The first argument is tested in a fixed order: the "-2" prefix,
 * the frame statistics, help, version, and whatever is left counts as unknown. An empty list
 * returns the record's defaults, which ask for a plain game.
 */
#include "services/CommandLine.h"

#include "services/BuildInfo.h"

#include <cstring>

namespace verda {

bool allowsSecondInstance(const char* firstArgument)
{
    // "-2", "-2x" and "-25" all pass. An argument shorter than two characters fails at its
    // terminating zero.
    return firstArgument && std::strncmp(firstArgument, "-2", 2) == 0;
}

namespace {

constexpr const char* FrameStatsOption = "--frame-stats";

// Reads "--frame-stats" or "--frame-stats=FILE" into the line; false for any other argument.
bool readFrameStats(const std::string& argument, CommandLine& line)
{
    const std::string option = FrameStatsOption;
    if (argument == option) {
        line.frameStats = true;
        return true;
    }
    // The "=" is part of the comparison, so "--frame-statsX" is not taken for the option.
    // "--frame-stats=" does match and leaves the file name empty, the same result as the bare
    // option.
    if (argument.compare(0, option.size() + 1, option + "=") == 0) {
        line.frameStats = true;
        line.frameStatsFile = argument.substr(option.size() + 1);
        return true;
    }
    return false;
}

} // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    if (arguments.empty())
        return line;
    const std::string& first = arguments.front();
    if (allowsSecondInstance(first.c_str())) {
        // The request stays Play. The result of readFrameStats is ignored in the loop, so other
        // arguments after "-2" are skipped and do not become Unknown.
        line.secondInstance = true;
        // After "-2" only the developers' frame statistics are read.
        for (std::size_t i = 1; i < arguments.size(); ++i)
            readFrameStats(arguments[i], line);
    } else if (readFrameStats(first, line)) {
        // The request stays Play here too, and nothing after this argument is read, not even a
        // "-2".
        return line;
    } else if (first == "--help" || first == "-h") {
        line.request = CommandLine::Request::Help;
    } else if (first == "--version") {
        line.request = CommandLine::Request::Version;
    } else {
        line.request = CommandLine::Request::Unknown;
        line.unknownArgument = first;
    }
    return line;
}

std::string usageText()
{
    return "Usage: verda [-2 | --help | --version]\n"
           "Plays V.E.R.D.A, a real-time strategy game in space, full screen.\n"
           "\n"
           "  -2          start a game even while another one runs (so does any first\n"
           "              argument that begins with -2)\n"
           "  -h, --help  show this help and exit\n"
           "  --version   show the version and exit\n"
           "  --frame-stats[=FILE]\n"
           "              at exit, write the frame times and each thread's CPU time\n"
           "              (for developers; may also follow -2)\n"
           "\n"
           "Only the first argument decides. Without one the game starts, unless another\n"
           "game runs already. It reads assets.zip from the working folder when that holds\n"
           "one, else from the folder it was installed with. Progress and volume are kept\n"
           "in $XDG_DATA_HOME/Verda/settings (~/.local/share/Verda/settings).\n";
}

std::string versionText()
{
    return std::string("verda ") + build::version + "\n";
}

} // namespace verda
