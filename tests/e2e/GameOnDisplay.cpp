/*
 * Starts the built game in a given folder with its progress kept apart, and lets display tests run
 * only where their window checks hold. A game finds its X server through this process's DISPLAY,
 * so a ScopedDisplay has to be alive when the game starts, not afterwards.
 */
#include "GameOnDisplay.h"

#include <cstdlib>

namespace verda::e2e {

test::ProcessSetup gameSetup(const std::string& workingDirectory, const std::string& dataHome)
{
    test::ProcessSetup setup;
    setup.workingDirectory = workingDirectory;
    setup.environment = {{"XDG_DATA_HOME", dataHome}};
    return setup;
}

test::Process startGame(const std::string& workingDirectory, const std::string& dataHome,
                        const std::vector<std::string>& arguments)
{
    // The program comes first, then its arguments: {"-2"} gives {BuildDir + "/verda", "-2"}.
    std::vector<std::string> command = {BuildDir + "/verda"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return test::Process(command, gameSetup(workingDirectory, dataHome));
}

test::ProcessResult runInTerminal(const std::vector<std::string>& command, int milliseconds)
{
    test::ProcessSetup terminal;
    terminal.removed = {"DISPLAY", "WAYLAND_DISPLAY"};
    terminal.keepOutput = true;
    return test::runToEnd(command, milliseconds, terminal);
}

ScopedDisplay::ScopedDisplay(const std::string& display)
{
    // getenv's text may change with the next setenv, so it is copied first. An unset DISPLAY is
    // kept as "", which SetUp treats like none.
    if (const char* old = std::getenv("DISPLAY"))
        previous = old;
    setenv("DISPLAY", display.c_str(), 1);
}

ScopedDisplay::~ScopedDisplay()
{
    setenv("DISPLAY", previous.c_str(), 1);
}

void GameOnDisplay::SetUp()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (test.sh starts one)";
    ASSERT_TRUE(x11.connected()) << "cannot open display " << display;
    // The tests count and close windows by title, so a game already open would be counted and
    // closed with theirs.
    if (!x11.windowsNamed(Title).empty())
        GTEST_SKIP() << "a game window is already open on this display";
    ASSERT_FALSE(dataHome.path().empty());
}

} // namespace verda::e2e
