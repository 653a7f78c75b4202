#pragma once

#include "display/OffscreenContext.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace verda::test {

// One offscreen GL ES 2 context per test process, current on the main thread, and the
// game's assets.zip from the build folder opened as the process's archive.
OffscreenContext& glContext();

// The renderer, set up once per process at the given size (the first call's size wins).
class Render;
void ensureRenderer(int width, int height);

// RGBA pixels of the bound framebuffer, first row at the bottom as GL returns them.
std::vector<std::uint8_t> readPixels(int x, int y, int width, int height);

// The largest difference of any channel of any pixel of two read-backs; 256 when their sizes
// differ.
int worstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

// The info log of a shader or program name.
std::string shaderLog(unsigned int shader);
std::string programLog(unsigned int program);

} // namespace verda::test
