/*
 * Works out the game's data folder from the environment and tries to create it when it is not
 * there, returning the path either way.
 */
#include "platform/UserDataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace verda {

namespace {

// Like mkdir -p; stops quietly at the first part that cannot be made.
void makeDirectories(const std::string& path)
{
    // For /home/a/x this makes /home, /home/a and then the whole path, once find returns npos;
    // starting at 1 skips the root slash.
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return;
        if (slash == std::string::npos)
            return;
    }
}

std::string dataHome()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative path is passed over for the default under HOME.
    if (xdg && *xdg == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share";
}

} // namespace

std::string userDataFolder()
{
    const std::string folder = dataHome() + "/Verda";
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        makeDirectories(folder);
    return folder + "/";
}

} // namespace verda
