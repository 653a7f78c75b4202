/*
 * Skips the test without a display or beside another game window, but fails it when the connection
 * or the data folder could not be made.
 */
#include "GameOnDisplay.h"

#include <cstdlib>

namespace verda::e2e {

void GameOnDisplay::SetUp()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (test.sh starts one)";
    ASSERT_TRUE(x11.connected()) << "cannot open display " << display;
    if (!x11.windowsNamed(Title).empty())
        GTEST_SKIP() << "a game window is already open on this display";
    ASSERT_FALSE(dataHome.path().empty());
}

} // namespace verda::e2e
