#pragma once

#include <cstdint>
#include <vector>

namespace verda {

class Branches;
class Render;

// Tree meshes: a crown or rootage is drawn as quads, one per branch segment, whose topology
// depends only on the order in which segments grow. One index buffer of triangles therefore
// serves every tree. It addresses Branches of up to TreeIndexMaxNodes segments (growth stops
// there).
constexpr int TreeIndexMaxNodes = 10667;
constexpr int TreeIndexCount = 96000;
static_assert(9 * TreeIndexMaxNodes - 3 == TreeIndexCount, "three triangles a segment, two for the root");

// The shared tree index buffer's contents.
std::vector<std::uint16_t> buildTreeIndices();

// Writes every vertex of a crown or rootage into its scratch array: four for the root, then
// three per segment in growth order, each segment continuing its parent's tip edge. A vertex
// carries the lighting normal scaled by the half-width of its segment there, and its side of
// the segment as the sign of its level (depth + 1 on the normal's side, -(depth + 1) on the
// other): the tree program widens a branch thinner than a pixel to one. Clears the dirty
// level. Returns true when the scratch array grew, so the GPU buffer must be
// allocated anew.
bool rebuildBranchesVertices(Branches& branches);

// Moves the last vertex pair to the growing segment's tip. False when there is no growing
// segment or no built mesh to patch (a full rebuild is needed instead).
bool updateBranchesTip(Branches& branches);

// Brings a crown's or rootage's GPU buffer up to date and draws it with the tree program in
// use. Nothing happens for an empty or off-screen one.
void drawBranches(Render& render, Branches& branches);

} // namespace verda
