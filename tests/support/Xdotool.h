#pragma once

#include <string>
#include <vector>

namespace verda::test {

// Runs xdotool with these steps, as its command line takes them ("mousemove", "10", "20",
// "click", "1"), on the X display ($DISPLAY); false when it failed.
bool xdotool(const std::vector<std::string>& steps);

// The pointer to a window pixel.
bool pointAt(int x, int y);
// The pointer to a window pixel and a click there with the left button, a moment after the
// move as a hand leaves it.
bool clickAt(int x, int y);
// A key pressed and let go, by its X name ("Escape").
bool pressKey(const std::string& key);

} // namespace verda::test
