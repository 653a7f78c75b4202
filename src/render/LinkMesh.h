#pragma once

#include <cstdint>
#include <vector>

namespace verda {

// Link meshes: a ribbon of two vertices per polyline point. Its edge line follows the even
// vertices through one shared index buffer of LinkIndexMaxPoints entries 0, 2, 4, ...
constexpr int LinkIndexMaxPoints = 30000;

std::vector<std::uint16_t> buildLinkIndices();

} // namespace verda
