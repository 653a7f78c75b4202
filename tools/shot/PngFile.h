#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace verda {

// Writes 8-bit RGBA pixels as a PNG. Rows are given bottom first, as glReadPixels returns
// them; the file is written top first. False when the file cannot be written.
bool writePng(const std::string& path, const std::vector<std::uint8_t>& bottomUpRgba, int width, int height);

} // namespace verda
