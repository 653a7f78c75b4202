// Which assets.zip the game opens: the working folder's first, then the one installed with it.
#include "services/ArchiveLocation.h"
#include "services/BuildInfo.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace verda {
namespace {

namespace fs = std::filesystem;

// A working folder and an installed tree (program folder and data folder) under one temporary
// folder, removed at the end.
class ArchiveLocation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops here when no folder could be made; the paths below would otherwise be relative and
        // land in the current directory.
        ASSERT_FALSE(folder.path().empty());
        root = folder.path();
        working = root / "home";
        program = root / "usr" / "bin";
        // Normalised because the test compares paths as text, where a path with ".." steps would
        // differ from its shorter spelling.
        data = (program / build::dataFolderFromProgram).lexically_normal();
        fs::create_directories(working);
        fs::create_directories(program);
        fs::create_directories(data);
    }

    // GoogleTest builds a new fixture for each test, so the tree is made afresh and goes away with
    // it.
    test::TemporaryFolder folder{"location"};
    fs::path root, working, program, data;
};

enum class Holds { Nothing, Archive, FolderNamedLikeIt };

// The archive is just three bytes of text, enough for a lookup that goes by what exists on disk.
// Nothing leaves the folder as it is.
void place(const fs::path& folder, Holds what)
{
    if (what == Holds::Archive)
        std::ofstream(folder / "assets.zip") << "zip";
    else if (what == Holds::FolderNamedLikeIt)
        fs::create_directory(folder / "assets.zip");
}

TEST_F(ArchiveLocation, TheWorkingFolderWinsThenTheInstalledDataFolder)
{
    enum Expect { Working, Installed };
    const struct {
        const char* what;
        Holds workingHolds;
        Holds installedHolds;
        // When false, an empty string is passed as the program's folder.
        bool programKnown;
        Expect expect;
    } cases[] = {
        {"both hold one: the build folder's", Holds::Archive, Holds::Archive, true, Working},
        {"only the working folder", Holds::Archive, Holds::Nothing, true, Working},
        {"only the installed one", Holds::Nothing, Holds::Archive, true, Installed},
        {"a folder is no archive", Holds::FolderNamedLikeIt, Holds::Archive, true, Installed},
        {"neither: the working folder's, which fails to open", Holds::Nothing, Holds::Nothing,
         true, Working},
        {"installed only, but the program's folder is unknown", Holds::Nothing, Holds::Archive,
         false, Working},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one fixture, so what the last one placed has to go first. remove_all
        // copes with a file, a folder or nothing there.
        fs::remove_all(working / "assets.zip");
        fs::remove_all(data / "assets.zip");
        place(working, c.workingHolds);
        place(data, c.installedHolds);
        // In the fourth row the working folder holds a directory called assets.zip, so the path
        // expected is the one in data. With neither present, the working folder's path is expected
        // although no file is there.
        const fs::path expected = (c.expect == Working ? working : data) / "assets.zip";
        EXPECT_EQ(assetArchivePath(working.string(), c.programKnown ? program.string() : ""),
                  expected.string());
    }
}

} // namespace
} // namespace verda
