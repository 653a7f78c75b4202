/*
 * userDataFolder runs makeDataFolder once and keeps its answer. That gathers the environment and
 * the account's home, lets dataFolderFor choose a path from them without touching the disk, and
 * then creates the folder if it is missing.
 */
#include "platform/UserDataFolder.h"

#include "platform/DebugOutput.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verda {

namespace {

bool absolute(const char* path)
{
    return path && path[0] == '/';
}

bool isFolder(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Like mkdir -p; stops quietly at the first part that cannot be made.
void makeDirectories(const std::string& path)
{
    // The search starts at 1 to pass over the leading '/': "/home/u/x" makes "/home", "/home/u",
    // then the whole path once no slash is left.
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return;
        if (slash == std::string::npos)
            return;
    }
}

// The account's home folder in the password database; empty when it has none.
std::string accountHome()
{
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    // A user without an entry gives 0 with found null, so both are tested. pw_dir points into
    // buffer, and the returned string copies it before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string makeDataFolder()
{
    const std::string account = accountHome();
    const std::string folder = dataFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), account.c_str());
    if (folder.empty()) {
        debugOutput("No home folder is known (HOME and XDG_DATA_HOME are not set, nor is one in the "
                    "password database): the progress is not kept");
        return {};
    }
    if (!isFolder(folder))
        makeDirectories(folder);
    // makeDirectories reports nothing, and its EEXIST may mean a plain file, so the folder is
    // looked for again.
    if (!isFolder(folder))
        debugOutput(("The data folder " + folder + " cannot be made: the progress is not kept").c_str());
    return folder + "/";
}

} // namespace

std::string dataFolderFor(const char* xdgDataHome, const char* home, const char* accountHome)
{
    if (absolute(xdgDataHome))
        return std::string(xdgDataHome) + "/Verda";
    // A relative path is passed over, not resolved: "data" and then "/home/u" give
    // "/home/u/.local/share/Verda".
    for (const char* candidate : {home, accountHome})
        if (absolute(candidate))
            return std::string(candidate) + "/.local/share/Verda";
    return {};
}

std::string userDataFolder()
{
    // Later changes to the environment have no effect, and an empty result is kept too.
    static const std::string folder = makeDataFolder();
    return folder;
}

} // namespace verda
