/*
 * Picks the path of assets.zip by looking for the file in up to two folders, without opening it.
 */
#include "services/ArchiveLocation.h"

#include "services/BuildInfo.h"

#include <filesystem>

namespace verda {

namespace {

const char* const ArchiveName = "assets.zip";

bool holdsArchive(const std::filesystem::path& folder)
{
    // The error code overload returns false for a missing or unreadable folder, where the other
    // one would throw and end the search.
    std::error_code error;
    return std::filesystem::is_regular_file(folder / ArchiveName, error);
}

} // namespace

std::string assetArchivePath(const std::string& workingFolder, const std::string& programFolder)
{
    const std::filesystem::path working = workingFolder.empty() ? "." : workingFolder;
    if (!holdsArchive(working) && !programFolder.empty()) {
        const std::filesystem::path installed =
            std::filesystem::path(programFolder) / build::dataFolderFromProgram;
        if (holdsArchive(installed))
            return (installed / ArchiveName).lexically_normal().string();
    }
    return (working / ArchiveName).lexically_normal().string();
}

} // namespace verda
