/*
 * Chooses the address of the about page: the configured one, unless it is empty or names a file
 * that is absent, then the first readme that exists, else an empty string. The overload taking a
 * folder supplies the candidates.
 */
#include "services/AboutPage.h"

#include "services/BuildInfo.h"

#include <filesystem>
#include <string_view>

namespace verda {

namespace {

constexpr std::string_view FileScheme = "file://";

bool isFile(const std::string& path)
{
    // With an error code, a failed lookup counts as no file instead of throwing.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace

std::string aboutPage(const std::string& configured, const std::vector<std::string>& readmes)
{
    const bool fileAddress = configured.compare(0, FileScheme.size(), FileScheme) == 0;
    if (!configured.empty() && (!fileAddress || isFile(configured.substr(FileScheme.size()))))
        return configured;
    for (const std::string& readme : readmes) {
        if (!isFile(readme))
            continue;
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(readme, error);
        if (!error)
            return std::string(FileScheme) + absolute.lexically_normal().string();
    }
    return {};
}

std::string aboutPage(const std::string& programFolder)
{
    std::vector<std::string> readmes;
    // An empty folder is skipped, as the joined path would otherwise be looked up from the working
    // directory.
    if (!programFolder.empty())
        readmes.push_back((std::filesystem::path(programFolder) / build::docFolderFromProgram / "README.md").string());
    readmes.push_back(build::sourceReadme);
    return aboutPage(build::aboutUrl, readmes);
}

} // namespace verda
