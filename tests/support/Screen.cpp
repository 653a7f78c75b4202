/*
 * Captures the X screen by running ImageMagick's import and parsing the PPM it prints, then
 * measures the pixels. A failed run or an unexpected header yields a Screen that empty() reports,
 * and count and sharpness return 0 for it before they touch a pixel. Both read through at, which
 * relies on that check.
 */
#include "Screen.h"

#include "Process.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <sstream>
#include <string>

namespace verda::test {

bool Screen::empty() const
{
    return width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * height * 3;
}

Rgb Screen::at(int x, int y) const
{
    // Needs a capture that is not empty: a width of 0 would put the upper bound below the lower
    // one, which std::clamp does not allow.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
}

int Screen::count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const
{
    if (empty())
        return 0;
    int found = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
            found += test(at(x, y)) ? 1 : 0;
    return found;
}

double Screen::sharpness() const
{
    if (empty())
        return 0.0;
    double sum = 0.0;
    for (int y = 0; y < height; y += 2)
        for (int x = 1; x < width; ++x) {
            const Rgb a = at(x, y);
            const Rgb b = at(x - 1, y);
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    return sum / (width * (height / 2));
}

bool showsTheTitleScreen(const Screen& screen)
{
    // Multiplying keeps the ratio in integers: 1920x1080 needs 10369 bright pixels, as 10368 * 200
    // only equals the area.
    return screen.count(0, 0, screen.width, screen.height,
                        [](Rgb c) { return std::max({c.r, c.g, c.b}) > 24; }) * 200 > screen.width * screen.height;
}

Screen captureScreen()
{
    // A binary PPM on import's standard output: "P6", the width, the height and the largest
    // value, then the pixels.
    ProcessSetup keepingOutput;
    keepingOutput.keepOutput = true;
    const ProcessResult run = runToEnd({"import", "-window", "root", "-depth", "8", "ppm:-"}, 30000, keepingOutput);
    Screen screen;
    if (run.exitCode != 0)
        return screen;
    std::istringstream header(run.out);
    std::string magic;
    int largest = 0;
    // A fresh Screen, because the failed read may already have set the width or height.
    if (!(header >> magic >> screen.width >> screen.height >> largest) || magic != "P6" || largest != 255)
        return {};
    // With P6, 4 2 and 255 on three lines, reading stops at offset 10 and the pixels start at 11.
    const auto pixels = static_cast<std::size_t>(header.tellg()) + 1; // one white space ends the header
    screen.rgb.assign(run.out.begin() + static_cast<std::ptrdiff_t>(std::min(pixels, run.out.size())), run.out.end());
    return screen;
}

} // namespace verda::test
