#include "render/LinkMesh.h"
#include "render/TreeMesh.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace verda {
namespace {

TEST(TreeIndices, FirstNodesFollowTheirParentsTips)
{
    const std::vector<std::uint16_t> indices = buildTreeIndices();
    ASSERT_EQ(indices.size(), static_cast<std::size_t>(TreeIndexCount));
    // Root, then node 1 (the root's left child) and node 2 (its right child), both built on
    // the root's tip pair (vertices 2 and 3).
    const std::vector<std::uint16_t> triangles = {0, 1, 2, 2, 1, 3,
                                                  2, 3, 4, 4, 3, 5, 5, 3, 6,
                                                  2, 3, 7, 2, 7, 8, 8, 7, 9};
    EXPECT_TRUE(std::equal(triangles.begin(), triangles.end(), indices.begin()));
    const std::vector<std::uint16_t> lines = {0, 2, 3, 5, 2, 8};
    EXPECT_TRUE(std::equal(lines.begin(), lines.end(), indices.begin() + TreeLineIndexStart));
    // Node 3 (level 2, index 0) is the left child of node 1, whose tip pair is 5 and 6.
    const std::vector<std::uint16_t> node3 = {5, 6, 10, 10, 6, 11, 11, 6, 12};
    EXPECT_TRUE(std::equal(node3.begin(), node3.end(), indices.begin() + 24));
}

TEST(TreeIndices, CoverTheLargestBranchesExactly)
{
    const std::vector<std::uint16_t> indices = buildTreeIndices();
    const auto trianglesEnd = indices.begin() + TreeLineIndexStart;
    const int highest = *std::max_element(indices.begin(), trianglesEnd);
    EXPECT_EQ(highest, 3 * TreeIndexMaxNodes);           // the last node's last vertex
    EXPECT_NE(indices[TreeLineIndexStart - 1], 0);      // every triangle slot is used
    EXPECT_NE(indices.back(), 0);                       // and every line slot
}

TEST(LinkIndices, FollowTheEvenVertices)
{
    const std::vector<std::uint16_t> indices = buildLinkIndices();
    ASSERT_EQ(indices.size(), 30000u);
    EXPECT_EQ(indices[0], 0);
    EXPECT_EQ(indices[1], 2);
    EXPECT_EQ(indices.back(), 59998);
}

} // namespace
} // namespace verda
