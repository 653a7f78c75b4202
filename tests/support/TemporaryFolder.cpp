/*
 * Makes a uniquely named folder with mkdtemp, which fills in the X's in place, and deletes it on
 * destruction.
 */
#include "TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace verda::test {

TemporaryFolder::TemporaryFolder(const std::string& purpose)
{
    std::string pattern = (std::filesystem::temp_directory_path() / ("verda-" + purpose + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()))
        folder = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    if (folder.empty())
        return;
    // The error code keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace verda::test
