// The Debian package as a distribution would ship it: built by CPack from this build, it holds
// the game, its archive, the desktop entry, the icons, metainfo that AppStream accepts and the
// manual page, depends on the libraries the binary links, carries the project's version, and
// its game starts from its desktop entry in a throwaway root.
#include "DesktopEntry.h"
#include "FileContents.h"
#include "GameOnDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace verda::e2e {
namespace {

namespace fs = std::filesystem;

const std::string Version = VERDA_VERSION;
// Packing strips the binary and compresses the archive: slow on a busy machine.
constexpr int PackTimeout = 150000;
constexpr int ToolTimeout = 30000;

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// One field of a package's control data, as dpkg-deb --field prints them all; empty when missing.
std::string controlField(const std::string& control, const std::string& name)
{
    std::istringstream lines(control);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + ": ", 0) == 0)
            return line.substr(name.size() + 2);
    return {};
}

std::string withoutNewline(std::string text)
{
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

TEST(Package, TheDebianPackageInstallsAGameThatStartsFromItsDesktopEntry)
{
    test::TemporaryFolder work;
    const test::ProcessResult pack = runInTerminal(
        {VERDA_CPACK_COMMAND, "--config", BuildDir + "/CPackConfig.cmake",
         "-B", work.path()}, PackTimeout);
    ASSERT_EQ(pack.exitCode, 0) << pack.out << pack.err;

    const std::string arch =
        withoutNewline(runInTerminal({"dpkg", "--print-architecture"}, ToolTimeout).out);
    const fs::path deb = fs::path(work.path()) / ("verda_" + Version + "_" + arch + ".deb");
    ASSERT_TRUE(fs::exists(deb)) << "no " << deb << " in\n" << pack.out;

    // The control fields: the project's version, dependencies computed from the binary.
    const test::ProcessResult fields = runInTerminal({"dpkg-deb", "--field", deb.string()}, ToolTimeout);
    ASSERT_EQ(fields.exitCode, 0) << fields.err;
    EXPECT_EQ(controlField(fields.out, "Package"), "verda");
    EXPECT_EQ(controlField(fields.out, "Version"), Version);
    EXPECT_EQ(controlField(fields.out, "Section"), "games");
    const std::string depends = controlField(fields.out, "Depends");
    for (const char* library : {"libc6 (>=", "libzip", "libegl1", "libx11-6"})
        EXPECT_TRUE(contains(depends, library)) << "Depends lacks " << library << ": " << depends;

    const test::ProcessResult listing = runInTerminal({"dpkg-deb", "--contents", deb.string()}, ToolTimeout);
    ASSERT_EQ(listing.exitCode, 0) << listing.err;
    const std::vector<std::string> files = {
        "./usr/bin/verda",
        "./usr/share/verda/assets.zip",
        "./usr/share/applications/verda.desktop",
        "./usr/share/icons/hicolor/16x16/apps/verda.png",
        "./usr/share/icons/hicolor/32x32/apps/verda.png",
        "./usr/share/icons/hicolor/48x48/apps/verda.png",
        "./usr/share/icons/hicolor/256x256/apps/verda.png",
        "./usr/share/man/man6/verda.6.gz",
        "./usr/share/doc/verda/README.md",
    };
    for (const std::string& file : files)
        EXPECT_TRUE(contains(listing.out, " " + file + "\n")) << "the package lacks " << file;
    EXPECT_FALSE(contains(listing.out, "/usr/local/")) << listing.out;

    const fs::path root = fs::path(work.path()) / "root";
    ASSERT_EQ(test::runToEnd({"dpkg", "-x", deb.string(), root.string()}, ToolTimeout).exitCode, 0);

    // One metainfo file, which passes AppStream's own validation (offline) and names this
    // release.
    ASSERT_TRUE(fs::is_directory(root / "usr/share/metainfo"));
    std::vector<fs::path> metainfos;
    for (const auto& file : fs::directory_iterator(root / "usr/share/metainfo"))
        metainfos.push_back(file.path());
    ASSERT_EQ(metainfos.size(), 1u);
    const fs::path metainfo = metainfos.front();
    EXPECT_TRUE(contains(metainfo.filename().string(), ".metainfo.xml")) << metainfo;
    const test::ProcessResult validation =
        runInTerminal({"appstreamcli", "validate", "--no-net", metainfo.string()}, ToolTimeout);
    EXPECT_EQ(validation.exitCode, 0) << validation.out << validation.err;
    EXPECT_TRUE(contains(test::readFile(metainfo.string()), "<release version=\"" + Version + "\""));
    const fs::path entryFile = root / "usr/share/applications/verda.desktop";
    const test::ProcessResult entryCheck = runInTerminal({"desktop-file-validate", entryFile.string()}, ToolTimeout);
    EXPECT_EQ(entryCheck.exitCode, 0) << entryCheck.out << entryCheck.err;

    // The page the about screen opens is one the package installs: the README beside the
    // installed program, unless the build names a page of its own.
    const std::string aboutUrl = VERDA_ABOUT_URL;
    if (aboutUrl.empty()) {
        EXPECT_TRUE(fs::is_regular_file(root / "usr/bin" / VERDA_DOC_FROM_PROGRAM / "README.md"));
    } else if (aboutUrl.rfind("file://", 0) == 0) {
        EXPECT_TRUE(fs::exists(root / aboutUrl.substr(8))) << aboutUrl << " is not in the package";
    }

    // The installed program answers in a terminal.
    const test::ProcessResult version = runInTerminal({(root / "usr/bin/verda").string(), "--version"}, ToolTimeout);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "verda " + Version + "\n");

    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display to start the installed game on (test.sh starts one)";
    test::X11Session x11;
    ASSERT_TRUE(x11.connected());
    if (!x11.windowsNamed(Title).empty())
        GTEST_SKIP() << "a game window is already open on this display";

    // Started as a desktop starts it, from a folder without an archive: the program of the
    // entry (moved into the throwaway root) finds the archive installed with it. "-2" keeps a
    // game running elsewhere on the machine from stopping it.
    const std::string entry = test::readFile(entryFile.string());
    const std::string program = desktopValue(entry, "Exec");
    ASSERT_EQ(program, "/usr/bin/verda");
    EXPECT_EQ(desktopValue(entry, "Icon"), "verda");
    test::TemporaryFolder home;
    test::TemporaryFolder dataHome;
    test::Process game({(root / program.substr(1)).string(), "-2"}, gameSetup(home.path(), dataHome.path()));
    ASSERT_TRUE(x11.waitForWindows(Title, 1, 20000)) << "the installed game did not start";
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(game.running()) << "the installed game ended at once (exit code " << game.exitCode() << ")";
    EXPECT_EQ(x11.close(Title), 1);
    ASSERT_TRUE(game.waitForExit(90000));
    EXPECT_EQ(game.exitCode(), 0);
}

} // namespace
} // namespace verda::e2e
