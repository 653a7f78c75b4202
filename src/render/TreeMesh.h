#pragma once

#include <cstdint>
#include <vector>

namespace verda {

// Tree meshes: a crown or rootage is drawn as quads, one per branch segment, whose topology
// depends only on the order in which segments grow. One index buffer therefore serves every
// tree: triangles from element 0, the centre lines from TreeLineIndexStart. It addresses
// Branches of up to TreeIndexMaxNodes segments (growth stops there).
constexpr int TreeIndexMaxNodes = 10667;
constexpr int TreeLineIndexStart = 96000;
constexpr int TreeIndexCount = 117334;
static_assert(9 * TreeIndexMaxNodes - 3 == TreeLineIndexStart, "triangles fill the first part");
static_assert(TreeLineIndexStart + 2 * TreeIndexMaxNodes == TreeIndexCount, "lines fill the rest");

// The shared tree index buffer's contents.
std::vector<std::uint16_t> buildTreeIndices();

} // namespace verda
