// The real game under an X server: it shows a picture, closes cleanly from the window manager's
// close button, keeps to one instance unless asked for a second, and needs its archive.
#include "DesktopEntry.h"
#include "FileContents.h"
#include "GameOnDisplay.h"
#include "PrivateXServer.h"
#include "Screen.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

namespace verda::e2e {
namespace {

// Whether some process holds the game's single-instance name (an abstract Unix socket).
bool instanceNameTaken()
{
    const char name[] = "V.E.R.D.A.Mutex";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name, sizeof(name) - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + sizeof(name));
    const bool taken = bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0
                       && errno == EADDRINUSE;
    close(fd);
    return taken;
}

class GameUnderX : public GameOnDisplay {
protected:
    std::string settingsFile() const { return dataHome.path() + "/Verda/settings"; }
    // Runs a game on an X server of the test's own, has `takeAway` end or stop that server
    // under it, and expects the game to save its settings and end with exit code 0 all the same.
    void expectSavedAndEndedWhen(const std::function<void(test::PrivateXServer&, test::Process&)>& takeAway,
                                 const char* failure);
};

// Waits, while the game runs, until more than a loading animation's worth of the screen
// ($DISPLAY's) is lit: 0.5 % of it. Loading comes first (shaders compile slowly on a software
// renderer, the more so beside other tests), then the 400 ms fade in from black.
void expectAPicture(test::Process& game)
{
    std::this_thread::sleep_for(std::chrono::seconds(4));
    test::Screen screen;
    int lit = 0;
    test::waitUntil(
        [&] {
            screen = test::captureScreen();
            lit = screen.count(0, 0, screen.width, screen.height,
                               [](test::Rgb p) { return std::max({p.r, p.g, p.b}) > 24; });
            return screen.empty() || !game.running() || lit * 200 > screen.width * screen.height;
        },
        60000, 1000);
    ASSERT_FALSE(screen.empty()) << "import could not capture the screen";
    const int pixels = screen.width * screen.height;
    EXPECT_TRUE(game.running());
    EXPECT_GT(lit * 200, pixels) << lit << " of " << pixels << " pixels are lit";
}

TEST_F(GameUnderX, ShowsAPictureAfterTheFadeIn)
{
    test::Process game = startGame(BuildDir, dataHome.path(), {"-2"});
    ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
    expectAPicture(game);
}

TEST_F(GameUnderX, ClosingTheWindowEndsWithExitCodeZeroAndSavesTheSettings)
{
    test::Process game = startGame(BuildDir, dataHome.path(), {"-2"});
    ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    ASSERT_EQ(x11.close(Title), 1);
    ASSERT_TRUE(game.waitForExit(ExitTimeout)) << "the close button did not end the game";
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_TRUE(std::filesystem::exists(settingsFile()));
    EXPECT_TRUE(x11.windowsNamed(Title).empty());
}

// A second start brings the running game to the front, says so in one line and ends at once
// without a window; one that asks for a second game gets it.
TEST_F(GameUnderX, ASecondStartBringsTheRunningGameForwardUnlessItAsksForASecondGame)
{
    if (instanceNameTaken())
        GTEST_SKIP() << "another game runs on this machine";
    test::Process first = startGame(BuildDir, dataHome.path(), {});
    ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
    EXPECT_TRUE(instanceNameTaken());

    test::Process third = startGame(BuildDir, dataHome.path(), {"-2nd"});
    EXPECT_TRUE(x11.waitForWindows(Title, 2, WindowTimeout)) << "-2 did not start a second game";
    EXPECT_TRUE(third.running());
    EXPECT_TRUE(first.running());
    // The second game on top with the keyboard, the first behind it.
    const test::WindowId firstWindow = x11.windowOfProcess(Title, first.id());
    const test::WindowId thirdWindow = x11.windowOfProcess(Title, third.id());
    ASSERT_NE(firstWindow, 0u);
    ASSERT_NE(thirdWindow, 0u);
    x11.focus(thirdWindow);
    ASSERT_EQ(x11.focused(), thirdWindow);

    test::ProcessSetup kept = gameSetup(BuildDir, dataHome.path());
    kept.keepOutput = true;
    test::Process second({BuildDir + "/verda"}, kept);
    ASSERT_TRUE(second.waitForExit(5000)) << "a second game started without -2";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.err(), "verda: the game is already running; its window comes to the front\n");
    EXPECT_EQ(x11.windowsNamed(Title).size(), 2u);
    // The first game answers between its frames (it may still be loading).
    EXPECT_TRUE(test::waitUntil([&] { return x11.focused() == firstWindow && x11.onTop(firstWindow); },
                                ExitTimeout, 100))
        << "the running game did not come to the front";

    EXPECT_EQ(x11.close(Title), 2);
    ASSERT_TRUE(first.waitForExit(ExitTimeout));
    ASSERT_TRUE(third.waitForExit(ExitTimeout));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(third.exitCode(), 0);
}

TEST_F(GameUnderX, SigtermSavesTheSettingsAndEndsWithExitCodeZero)
{
    test::Process game = startGame(BuildDir, dataHome.path(), {"-2"});
    ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    game.terminate();
    ASSERT_TRUE(game.waitForExit(ExitTimeout)) << "SIGTERM did not end the game";
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_TRUE(std::filesystem::exists(settingsFile()));
}

// A file stands where the data folder should be: the game plays with the defaults and ends
// normally without touching that file, and says that its progress is not kept.
TEST_F(GameUnderX, AnUnusableDataFolderStillPlays)
{
    const std::string blocker = dataHome.path() + "/Verda";
    std::ofstream(blocker) << "not a folder";
    test::ProcessSetup setup = gameSetup(BuildDir, dataHome.path());
    setup.keepOutput = true;
    test::Process game({BuildDir + "/verda", "-2"}, setup);
    ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(x11.close(Title), 1);
    ASSERT_TRUE(game.waitForExit(ExitTimeout));
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(blocker));
    EXPECT_EQ(std::filesystem::file_size(blocker), 12u);
    EXPECT_NE(game.err().find("The data folder " + blocker + " cannot be made: the progress is not kept\n"),
              std::string::npos)
        << game.err();
}

// Settings that are a FIFO, and standard error a pipe nobody reads: reading the settings must
// not hold the game up, and saying so into the closed pipe must not end it (SIGPIPE). It
// plays, ends on SIGTERM with exit code 0, and leaves the FIFO as it was.
TEST_F(GameUnderX, AFifoForSettingsAndAClosedPipeForItsWordsStillPlay)
{
    std::filesystem::create_directories(dataHome.path() + "/Verda");
    ASSERT_EQ(mkfifo(settingsFile().c_str(), 0644), 0);
    test::ProcessSetup setup = gameSetup(BuildDir, dataHome.path());
    setup.errorToAClosedPipe = true;
    test::Process game({BuildDir + "/verda", "-2"}, setup);
    ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_TRUE(game.running()) << "the game ended, exit code " << game.exitCode();
    game.terminate();
    ASSERT_TRUE(game.waitForExit(ExitTimeout)) << "SIGTERM did not end the game";
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_EQ(std::filesystem::status(settingsFile()).type(), std::filesystem::file_type::fifo);
}

// A game on an X server of the test's own, five seconds on: well into loading or the menu.
// The test's own X connection stays off that server, which the test ends or stops under the
// game.
std::unique_ptr<test::Process> startGameOn(const test::PrivateXServer& server, const std::string& dataHome)
{
    std::unique_ptr<test::Process> game;
    {
        ScopedDisplay display(server.display());
        game = std::make_unique<test::Process>(startGame(BuildDir, dataHome, {"-2"}));
    }
    std::this_thread::sleep_for(std::chrono::seconds(5));
    return game;
}

void GameUnderX::expectSavedAndEndedWhen(
    const std::function<void(test::PrivateXServer&, test::Process&)>& takeAway, const char* failure)
{
    test::PrivateXServer server;
    ASSERT_FALSE(server.display().empty()) << "could not start Xvfb";
    const std::unique_ptr<test::Process> game = startGameOn(server, dataHome.path());
    ASSERT_TRUE(game->running());
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    takeAway(server, *game);
    const bool ended = game->waitForExit(ExitTimeout);
    server.resume(); // a stopped server goes on, and is ended with the test
    ASSERT_TRUE(ended) << failure;
    EXPECT_EQ(game->exitCode(), 0);
    EXPECT_TRUE(std::filesystem::exists(settingsFile()));
}

TEST_F(GameUnderX, LosingTheDisplaySavesTheSettingsAndEndsWithExitCodeZero)
{
    expectSavedAndEndedWhen([](test::PrivateXServer& server, test::Process&) { server.stop(); },
                            "the game outlived its display");
}

// SIGTERM while the X server answers nothing (it is stopped): the game does not wait for the
// display to save its progress and end.
TEST_F(GameUnderX, SigtermWhileTheDisplayIsStoppedSavesAndEnds)
{
    expectSavedAndEndedWhen(
        [](test::PrivateXServer& server, test::Process& game) {
            server.pause();
            game.terminate();
        },
        "the game waited for its stopped display");
}

// On an X server that shares no memory (a remote display, or one without MIT-SHM) the frames
// go through EGL's own swap, into the window: the picture still shows.
TEST_F(GameUnderX, WithoutSharedMemoryTheGameStillShowsItsPicture)
{
    test::PrivateXServer server({"-extension", "MIT-SHM"});
    ASSERT_FALSE(server.display().empty()) << "could not start Xvfb";
    ScopedDisplay display(server.display());
    test::Process game = startGame(BuildDir, dataHome.path(), {"-2"});
    expectAPicture(game);
    game.terminate();
    EXPECT_TRUE(game.waitForExit(ExitTimeout));
}

// A game started with "-2" while none runs is the one game: it holds the instance name like a
// plain start, and a plain start after it ends at once without a window.
TEST_F(GameUnderX, AGameStartedWithMinusTwoAloneHoldsTheInstanceName)
{
    if (instanceNameTaken())
        GTEST_SKIP() << "another game runs on this machine";
    test::Process first = startGame(BuildDir, dataHome.path(), {"-2"});
    ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
    EXPECT_TRUE(instanceNameTaken());

    test::Process plain = startGame(BuildDir, dataHome.path(), {});
    ASSERT_TRUE(plain.waitForExit(WindowTimeout)) << "the plain start was not refused";
    EXPECT_EQ(plain.exitCode(), 0);
    EXPECT_EQ(x11.windowsNamed(Title).size(), 1u);

    EXPECT_EQ(x11.close(Title), 1);
    ASSERT_TRUE(first.waitForExit(ExitTimeout));
}

TEST_F(GameUnderX, WithoutTheArchiveEndsWithExitCodeOne)
{
    test::TemporaryFolder emptyFolder;
    test::Process game = startGame(emptyFolder.path(), dataHome.path(), {"-2"});
    ASSERT_TRUE(game.waitForExit(ExitTimeout));
    EXPECT_EQ(game.exitCode(), 1);
    EXPECT_TRUE(x11.windowsNamed(Title).empty());
}

TEST_F(GameUnderX, TheInstalledGameStartsFromItsDesktopEntry)
{
    test::TemporaryFolder prefix;
    ASSERT_EQ(test::runToEnd({VERDA_CMAKE_COMMAND, "--install", BuildDir, "--prefix", prefix.path()}, 120000).exitCode, 0);
    const std::string entry = test::readFile(prefix.path() + "/share/applications/verda.desktop");
    EXPECT_TRUE(std::filesystem::exists(prefix.path() + "/share/icons/hicolor/256x256/apps/verda.png"));
    EXPECT_EQ(desktopValue(entry, "Icon"), "verda");
    EXPECT_EQ(desktopValue(entry, "StartupWMClass"), Title);
    const std::string program = desktopValue(entry, "Exec");
    ASSERT_TRUE(std::filesystem::exists(program)) << program;

    // Started as a desktop would start it, from a folder without an archive, the game finds
    // the archive installed with it and runs until closed.
    test::TemporaryFolder home;
    test::Process game({program, "-2"}, gameSetup(home.path(), dataHome.path()));
    ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout)) << "the installed game did not start";
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(x11.close(Title), 1);
    ASSERT_TRUE(game.waitForExit(ExitTimeout));
    EXPECT_EQ(game.exitCode(), 0);
}

// Asked for its frame statistics, the game writes them when it ends: how many frames it drew,
// their median, 95th-percentile and largest time, and the CPU time of its main thread.
TEST_F(GameUnderX, FrameStatsAreWrittenWhenTheGameEnds)
{
    const std::string statsFile = dataHome.path() + "/frame-stats.txt";
    test::Process game = startGame(BuildDir, dataHome.path(), {"-2", "--frame-stats=" + statsFile});
    ASSERT_TRUE(x11.waitForWindows(Title, 1, WindowTimeout));
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ASSERT_EQ(x11.close(Title), 1);
    ASSERT_TRUE(game.waitForExit(ExitTimeout)) << "the close button did not end the game";
    EXPECT_EQ(game.exitCode(), 0);
    const std::string stats = test::readFile(statsFile);
    int frames = 0;
    ASSERT_EQ(std::sscanf(stats.c_str(), "frames: %d", &frames), 1) << stats;
    EXPECT_GT(frames, 10) << stats;
    for (const char* line : {"frame time median: ", "frame time 95th percentile: ", "frame time largest: ",
                             "cpu main: ", "cpu all threads: ", "first frame: ", "peak resident memory: "})
        EXPECT_NE(stats.find(line), std::string::npos) << line << "\n" << stats;
}

} // namespace
} // namespace verda::e2e
