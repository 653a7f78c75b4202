#pragma once

#include "Process.h"
#include "TemporaryFolder.h"
#include "X11Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace verda::e2e {

// The game's window title and where its binary and assets.zip were built.
inline const std::string Title = "V.E.R.D.A";
inline const std::string BuildDir = VERDA_BUILD_DIR;
// How long a game may take to show its window, and to end after it was asked to.
constexpr int WindowTimeout = 20000;
// A close during the loading animation is handled once loading is done.
constexpr int ExitTimeout = 90000;

// How a game starts: in a working folder, keeping its progress in a data folder
// (XDG_DATA_HOME) of the test's own.
test::ProcessSetup gameSetup(const std::string& workingDirectory, const std::string& dataHome);

// The game of the build folder, started with these arguments.
test::Process startGame(const std::string& workingDirectory, const std::string& dataHome,
                        const std::vector<std::string>& arguments);

// Runs a program to its end (at most the given time) as in a terminal without an X display
// (DISPLAY and WAYLAND_DISPLAY unset), keeping its standard output and error.
test::ProcessResult runInTerminal(const std::vector<std::string>& command, int milliseconds);

// DISPLAY names another X server while it lives.
class ScopedDisplay {
public:
    explicit ScopedDisplay(const std::string& display);
    ~ScopedDisplay();
    ScopedDisplay(const ScopedDisplay&) = delete;
    ScopedDisplay& operator=(const ScopedDisplay&) = delete;

private:
    std::string previous;
};

// The fixture of a test that plays the real game on the X display test.sh started: skipped
// without a display or while a game window is already open there, and every game it starts
// keeps its progress in a data folder of the test's own.
class GameOnDisplay : public ::testing::Test {
protected:
    void SetUp() override;

    test::X11Session x11;
    test::TemporaryFolder dataHome{"e2e"};
};

} // namespace verda::e2e
