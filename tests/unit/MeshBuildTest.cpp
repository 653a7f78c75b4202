#include "render/LinkMesh.h"
#include "render/TreeMesh.h"
#include "world/Branches.h"
#include "world/Link.h"

#include <gtest/gtest.h>

namespace verda {
namespace {

const BranchShape CrownShape{0.85f, 0.3f, 0.5235988f, 0.3f};

// A link vertex: its position, its offset from the ribbon's axis and its place along it,
// counted from 1 and signed by its side.
void expectVertex(const MeshVertex& v, Vec2 position, Vec2 norm, float level)
{
    EXPECT_NEAR(v.position.x, position.x, 1e-6f);
    EXPECT_NEAR(v.position.y, position.y, 1e-6f);
    EXPECT_NEAR(v.norm.x, norm.x, 1e-6f);
    EXPECT_NEAR(v.norm.y, norm.y, 1e-6f);
    EXPECT_EQ(v.level, level);
}

// A tree vertex: its position, its lighting normal scaled by the half-width of its segment,
// and its depth signed by its side (+ on the normal's side) and counted from 1.
void expectTreeVertex(const MeshVertex& v, Vec2 position, Vec2 normal, float halfWidth, float side, float depth)
{
    EXPECT_NEAR(v.position.x, position.x, 1e-6f);
    EXPECT_NEAR(v.position.y, position.y, 1e-6f);
    EXPECT_NEAR(v.norm.x, normal.x * halfWidth, 1e-6f);
    EXPECT_NEAR(v.norm.y, normal.y * halfWidth, 1e-6f);
    EXPECT_EQ(v.level, side * (depth + 1.0f));
}

void expectSameVertices(const std::vector<MeshVertex>& a, const std::vector<MeshVertex>& b, int count)
{
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(::testing::Message() << "vertex " << i);
        const MeshVertex& x = a[static_cast<std::size_t>(i)];
        const MeshVertex& y = b[static_cast<std::size_t>(i)];
        EXPECT_EQ(x.position, y.position);
        EXPECT_EQ(x.norm, y.norm);
        EXPECT_EQ(x.level, y.level);
    }
}

TEST(BranchesMesh, RootAloneIsOneQuadAsWideAsItsDepth)
{
    Branches crown({1.0f, 2.0f}, {0.0f, 1.0f}, 0.2f, CrownShape, nullptr);
    crown.grow(0.05f);
    ASSERT_EQ(crown.nodeCount, 1);
    rebuildBranchesVertices(crown);
    ASSERT_EQ(crown.vertexCount, 4);
    EXPECT_EQ(crown.dirtyLevel, 0);
    // Level 0, nothing of it filled yet: half-width 0.003, across (-1, 0).
    const Vec2 n(-1.0f, 0.0f);
    const Vec2 o = n * 0.003f;
    expectTreeVertex(crown.vertices[0], Vec2(1.0f, 2.0f) - o, n, 0.003f, -1.0f, 0.0f);
    expectTreeVertex(crown.vertices[1], Vec2(1.0f, 2.0f) + o, n, 0.003f, 1.0f, 0.0f);
    expectTreeVertex(crown.vertices[2], Vec2(1.0f, 2.05f) - o, n, 0.003f, -1.0f, 1.0f);
    expectTreeVertex(crown.vertices[3], Vec2(1.0f, 2.05f) + o, n, 0.003f, 1.0f, 1.0f);
}

// Each child continues its parent's tip edge: the vertex on its side is taken over, the other
// side mirrored across the child's axis and lit by the shared vertex's normal; the tip is as
// wide as h.
TEST(BranchesMesh, ChildrenStartFromTheirParentsTipEdge)
{
    Branches crown({0.0f, 0.0f}, {0.0f, 1.0f}, 0.2f, CrownShape, nullptr);
    crown.grow(0.2f);  // the root fills; its left child starts
    crown.grow(0.05f); // and grows a little
    ASSERT_EQ(crown.nodeCount, 2);
    rebuildBranchesVertices(crown);
    ASSERT_EQ(crown.vertexCount, 7);
    const Branch& child = *crown.root->left;
    const MeshVertex& shared = crown.vertices[3]; // the root's tip, + side
    const Vec2 d = child.direction;
    const Vec2 base = child.start + d * dot(shared.position - child.start, d);
    const Vec2 h = (shared.position - base) * 0.75f;
    const Vec2 m = h * (1.0f / length(h));
    const Vec2 tip = child.start + d * 0.05f;
    const float halfWidth = length(h);
    const Vec2 sharedNormal = shared.norm * (1.0f / 0.006f); // the trunk's tip: 0.003 x (1 + 1)
    expectTreeVertex(crown.vertices[4], base - h, sharedNormal, halfWidth, -1.0f, 1.0f);
    expectTreeVertex(crown.vertices[5], tip - h, m, halfWidth, -1.0f, 2.0f);
    expectTreeVertex(crown.vertices[6], tip + h, m, halfWidth, 1.0f, 2.0f);
    // With level 1 growing the trunk is 0.003 x (1 + 1) wide on each side.
    EXPECT_NEAR(length(crown.vertices[1].position - crown.vertices[0].position), 2 * 0.006f, 1e-6f);
}

// Growing the current segment only moves the last vertex pair; patching it gives exactly
// what a full rebuild gives, so partial updates never drift from the geometry.
TEST(BranchesMesh, TipPatchMatchesAFullRebuild)
{
    Branches crown({0.0f, 0.0f}, {0.0f, 1.0f}, 0.2f, CrownShape, nullptr);
    for (int i = 0; i < 40; ++i)
        crown.grow(0.07f);
    rebuildBranchesVertices(crown);
    const std::vector<MeshVertex> before = crown.vertices;
    const int count = crown.vertexCount;

    crown.grow(0.001f);
    ASSERT_EQ(crown.dirtyLevel, 1);
    ASSERT_TRUE(updateBranchesTip(crown));
    EXPECT_EQ(crown.dirtyLevel, 0);
    EXPECT_EQ(crown.vertexCount, count);
    const std::vector<MeshVertex> patched = crown.vertices;
    expectSameVertices(patched, before, count - 2);

    rebuildBranchesVertices(crown);
    expectSameVertices(crown.vertices, patched, count);
}

TEST(BranchesMesh, GrowthAndShrinkageRebuildToTheNodeCount)
{
    Branches crown({0.0f, 0.0f}, {0.0f, 1.0f}, 0.2f, CrownShape, nullptr);
    // Whole segments start new nodes; shrinking removes them again.
    for (int i = 0; i < 200; ++i)
        crown.grow(0.05f);
    rebuildBranchesVertices(crown);
    EXPECT_EQ(crown.vertexCount, 3 * crown.nodeCount + 1);
    EXPECT_GE(crown.vertices.size(), static_cast<std::size_t>(crown.vertexCount));
    const int grownNodes = crown.nodeCount;
    for (int i = 0; i < 100; ++i)
        crown.shrink(0.05f);
    EXPECT_LT(crown.nodeCount, grownNodes);
    EXPECT_EQ(crown.dirtyLevel, 2);
    EXPECT_FALSE(rebuildBranchesVertices(crown)) << "a smaller mesh needs no new buffer";
    EXPECT_EQ(crown.vertexCount, 3 * crown.nodeCount + 1);
}

TEST(LinkRibbon, OnePointIsAZeroWidthPair)
{
    LinkSegment segment(0);
    segment.append({1.0f, 1.0f});
    const LinkUpload upload = updateLinkSegmentVertices(segment);
    EXPECT_TRUE(upload.reallocate);
    EXPECT_EQ(upload.vertexCount, 2);
    expectVertex(segment.vertices[0], {1.0f, 1.0f}, {0.0f, 0.0f}, -1.0f);
    expectVertex(segment.vertices[1], {1.0f, 1.0f}, {0.0f, 0.0f}, 1.0f);
    EXPECT_EQ(segment.uploadedPointCount, 1);
}

TEST(LinkRibbon, EndPairsShareTheLastOffset)
{
    LinkSegment segment(0);
    segment.append({0.0f, 0.0f});
    segment.append({2.0f, 0.0f});
    updateLinkSegmentVertices(segment);
    // t = (2, 0): offset (0, 2) * 0.005 / approxSqrt(4) = (0, 0.005).
    const Vec2 o(0.0f, 0.005f);
    expectVertex(segment.vertices[0], Vec2(0.0f, 0.0f) - o, -o, -1.0f);
    expectVertex(segment.vertices[1], Vec2(0.0f, 0.0f) + o, o, 1.0f);
    expectVertex(segment.vertices[2], Vec2(2.0f, 0.0f) - o, -o, -2.0f);
    expectVertex(segment.vertices[3], Vec2(2.0f, 0.0f) + o, o, 2.0f);
}

// New points are written from the last uploaded one on (its offset depends on the next
// point), and the result equals a ribbon built from scratch; a retracted polyline rewrites
// its new end.
TEST(LinkRibbon, IncrementalUpdatesMatchAFreshRibbon)
{
    auto point = [](int i) { return Vec2(0.1f * static_cast<float>(i), 0.02f * static_cast<float>(i * i)); };
    LinkSegment growing(0);
    for (int i = 0; i < 5; ++i)
        growing.append(point(i));
    updateLinkSegmentVertices(growing);
    bool sawPatch = false;
    for (int i = 5; i < 12; ++i) {
        const int uploaded = growing.uploadedPointCount;
        growing.append(point(i));
        const LinkUpload upload = updateLinkSegmentVertices(growing);
        if (!upload.reallocate) {
            sawPatch = true;
            EXPECT_EQ(upload.firstVertex, 2 * (uploaded - 1));
            EXPECT_EQ(upload.firstVertex + upload.vertexCount, 2 * (i + 1));
        }
    }
    EXPECT_TRUE(sawPatch) << "the array grows by half, so some updates fit without a new buffer";

    LinkSegment fresh(0);
    for (const Vec2& p : growing.points)
        fresh.append(p);
    updateLinkSegmentVertices(fresh);
    expectSameVertices(growing.vertices, fresh.vertices, 24);

    EXPECT_EQ(updateLinkSegmentVertices(growing).vertexCount, 0) << "nothing new, nothing to upload";

    growing.points.resize(6);
    growing.points.back() = {0.45f, 0.4f};
    const LinkUpload retracted = updateLinkSegmentVertices(growing);
    EXPECT_EQ(retracted.firstVertex, 2 * 4);
    EXPECT_EQ(retracted.vertexCount, 4);
    EXPECT_NEAR(growing.vertices[10].position.x - growing.vertices[10].norm.x, 0.45f, 1e-6f);
}

} // namespace
} // namespace verda
