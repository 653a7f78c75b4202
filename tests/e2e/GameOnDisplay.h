#pragma once

#include "GameProcess.h"
#include "X11Session.h"

#include <gtest/gtest.h>

#include <string>

namespace verda::e2e {

// The game's window title and where its binary and assets.zip were built.
inline const std::string Title = "V.E.R.D.A";
inline const std::string BuildDir = VERDA_BUILD_DIR;
// How long a game may take to show its window, and to end after it was asked to.
constexpr int WindowTimeout = 20000;
// A close during the loading animation is handled once loading is done.
constexpr int ExitTimeout = 90000;

// The fixture of a test that plays the real game on the X display test.sh started: skipped
// without a display or while a game window is already open there, and every game it starts
// keeps its progress in a data folder of the test's own.
class GameOnDisplay : public ::testing::Test {
protected:
    void SetUp() override;

    X11Session x11;
    TemporaryFolder dataHome;
};

} // namespace verda::e2e
