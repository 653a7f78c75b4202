#pragma once

#include <functional>
#include <vector>

namespace verda::test {

struct Rgb {
    int r, g, b;
};

// One capture of the whole screen: 8-bit RGB triples, row by row from the top.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // False when the capture holds fewer pixels than its size says (a failed capture).
    bool empty() const;
    // The pixel at a point, clamped to the screen.
    Rgb at(int x, int y) const;
    // How many pixels of the box x0 <= x < x1, y0 <= y < y1 (clipped to the screen) pass a
    // test; 0 for an empty capture.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const;
    // The mean difference between neighbouring pixels of every second row: a picture softened
    // behind an overlay has less than half a playing level's.
    double sharpness() const;
};

// Whether a capture shows the title screen, loaded and faded in: more than one pixel in 200
// brighter than the dark of the loading animation.
bool showsTheTitleScreen(const Screen& screen);

// The screen of the X display ($DISPLAY), captured with ImageMagick's import; empty when
// that failed.
Screen captureScreen();

} // namespace verda::test
