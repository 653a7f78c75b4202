/*
 * Turns the program's arguments into a request and supplies the texts for help and version. Only
 * the first argument decides; the rest are ignored. Nothing here prints or exits: the functions
 * return values for the caller to act on.
 */
#include "app/CommandLine.h"

#include "app/BuildInfo.h"

#include <cstring>

namespace verda {

bool allowsSecondInstance(const char* firstArgument)
{
    // Null is ruled out before strncmp, which needs a real string. "-2" and "-25" match, while "-"
    // ends too early and does not.
    return firstArgument && std::strncmp(firstArgument, "-2", 2) == 0;
}

CommandLine readCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    if (arguments.empty())
        return line;
    const std::string& first = arguments.front();
    // This prefix test goes first, while the help and version options must match exactly:
    // "--helpme" ends up as Unknown.
    if (allowsSecondInstance(first.c_str()))
        line.secondInstance = true;
    else if (first == "--help" || first == "-h")
        line.request = CommandLine::Request::Help;
    else if (first == "--version")
        line.request = CommandLine::Request::Version;
    else {
        // Keeps the argument's text along with the request, so the caller can name it.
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
           "\n"
           "Only the first argument is read. Without one the game starts, unless another\n"
           "game runs already. It reads assets.zip from the working folder when that holds\n"
           "one, else from the folder it was installed with. Progress and volume are kept\n"
           "in $XDG_DATA_HOME/Verda/settings (~/.local/share/Verda/settings).\n";
}

std::string versionText()
{
    return std::string("verda ") + build::version + "\n";
}

} // namespace verda
