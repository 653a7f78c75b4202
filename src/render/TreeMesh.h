#pragma once

#include <cstdint>
#include <vector>

namespace verda {

// Tree meshes: a crown or rootage is drawn as a strip of quads, one per branch segment, whose
// topology depends only on the order in which segments grow. One index buffer therefore
// serves every tree: triangles from element 0, the centre lines from TreeLineIndexStart.
//
// 16-bit indices reach vertex 65 535, so the buffer covers Branches of up to
// TreeIndexMaxNodes segments; larger ones draw their first TreeIndexMaxNodes segments.
constexpr int TreeIndexMaxNodes = 21845;
constexpr int TreeTriangleIndexCount = 9 * TreeIndexMaxNodes - 3;
constexpr int TreeLineIndexStart = TreeTriangleIndexCount;
constexpr int TreeIndexCount = TreeLineIndexStart + 2 * TreeIndexMaxNodes;

// The shared tree index buffer's contents.
std::vector<std::uint16_t> buildTreeIndices();

// One vertex of a tree or link mesh (20 bytes): position, the edge normal the shaders shade
// with, and the depth in the tree (or the point number along a link).
struct MeshVertex {
    float x, y;
    float normX, normY;
    float level;
};
static_assert(sizeof(MeshVertex) == 20, "mesh vertices are 20 bytes");

} // namespace verda
