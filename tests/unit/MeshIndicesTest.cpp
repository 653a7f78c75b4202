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
    // Node 3 (level 2, index 0) is the left child of node 1, whose tip pair is 5 and 6.
    const std::vector<std::uint16_t> node3 = {5, 6, 10, 10, 6, 11, 11, 6, 12};
    EXPECT_TRUE(std::equal(node3.begin(), node3.end(), indices.begin() + 24));
}

TEST(TreeIndices, CoverTheLargestBranchesExactly)
{
    const std::vector<std::uint16_t> indices = buildTreeIndices();
    const int highest = *std::max_element(indices.begin(), indices.end());
    EXPECT_EQ(highest, 3 * TreeIndexMaxNodes); // the last node's last vertex
    EXPECT_NE(indices.back(), 0);              // every triangle slot is used
}

// Each stride's strip runs through every stride-th point's vertex pair, up to the last point
// the buffers address; the strips of different strides follow one another without overlapping.
TEST(LinkIndices, StridesRunThroughEveryStrideThPoint)
{
    const std::vector<std::uint16_t> indices = buildLinkStrideIndices();
    std::size_t expectedEnd = 0;
    for (int stride = 2; stride <= LinkMaxStride; ++stride) {
        SCOPED_TRACE(stride);
        const int start = linkStrideStart(stride);
        const int kept = (LinkIndexMaxPoints - 1) / stride + 1;
        EXPECT_EQ(static_cast<std::size_t>(start), expectedEnd);
        expectedEnd = static_cast<std::size_t>(start + 2 * kept);
        ASSERT_LE(expectedEnd, indices.size());
        for (int k : {0, 1, kept - 1}) {
            EXPECT_EQ(indices[static_cast<std::size_t>(start + 2 * k)], 2 * k * stride);
            EXPECT_EQ(indices[static_cast<std::size_t>(start + 2 * k + 1)], 2 * k * stride + 1);
        }
        EXPECT_LE(2 * (kept - 1) * stride, 2 * (LinkIndexMaxPoints - 1));
        EXPECT_GT(2 * kept * stride, 2 * (LinkIndexMaxPoints - 1)) << "no addressable point left out";
    }
    EXPECT_EQ(indices.size(), expectedEnd);
}

// Points far apart on screen keep every point; closer ones skip so that the drawn pieces are
// about LinkDetailPixels long, at most LinkMaxStride points; no spacing (one point, or
// nothing known) draws every point.
TEST(LinkIndices, StrideFollowsTheSpacingOnScreen)
{
    const struct {
        float spacing;
        int stride;
    } cases[] = {
        {LinkDetailPixels * 2.0f, 1}, {LinkDetailPixels, 1}, {LinkDetailPixels * 0.6f, 1},
        {LinkDetailPixels * 0.5f, 2}, {LinkDetailPixels * 0.34f, 2}, {LinkDetailPixels / 3.0f, 3},
        {LinkDetailPixels * 0.25f, 4}, {0.01f, LinkMaxStride}, {0.0f, 1}, {-1.0f, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linkStride(c.spacing), c.stride) << c.spacing;
}

} // namespace
} // namespace verda
