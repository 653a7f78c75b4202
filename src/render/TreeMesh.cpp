#include "render/TreeMesh.h"

#include "render/MeshBufferSlot.h"
#include "render/MeshVertexLayout.h"
#include "render/Render.h"
#include "world/Branches.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace verda {

std::vector<std::uint16_t> buildTreeIndices()
{
    std::vector<std::uint16_t> indices(TreeIndexCount, 0);
    std::size_t at = 0;
    auto add = [&indices, &at](std::initializer_list<int> values) {
        for (int value : values)
            indices[at++] = static_cast<std::uint16_t>(value);
    };

    add({0, 1, 2, 2, 1, 3});
    // Nodes in growth order until one's last triangle index reaches 32 000.
    int next = 4; // first vertex of the next node
    for (int level = 1; next - 1 < 32000; ++level) {
        const int levelWidth = 1 << level;
        const int halfWidth = levelWidth / 2;
        for (int i = 0; i < levelWidth && next - 1 < 32000; ++i) {
            const int parent = (halfWidth - 1) + (i % halfWidth);
            const int p = 3 * parent + 2; // the parent's tip pair
            if (i < halfWidth)
                add({p, p + 1, next, next, p + 1, next + 1, next + 1, p + 1, next + 2});
            else
                add({p, p + 1, next, p, next, next + 1, next + 1, next, next + 2});
            next += 3;
        }
    }
    return indices;
}

namespace {

// A vertex on one side of its segment. lit is the segment's lighting normal scaled by its
// half-width there; level carries the side in its sign (depth + 1 on the side lit points to,
// -(depth + 1) on the other), so that the vertex shader can keep a branch at least a pixel
// wide however thin it grows.
MeshVertex vertex(Vec2 position, Vec2 lit, float side, float depth)
{
    MeshVertex v;
    v.position = position;
    v.norm = lit;
    v.level = side * (depth + 1.0f);
    return v;
}

// Makes room for `needed` vertices; true when the array had to grow.
bool reserveVertices(std::vector<MeshVertex>& vertices, std::size_t needed, std::size_t firstSize)
{
    if (vertices.size() >= needed)
        return false;
    const std::size_t grown = vertices.empty() ? firstSize : vertices.size() * 3 / 2;
    vertices.resize(std::max(needed, grown));
    return true;
}

} // namespace

bool rebuildBranchesVertices(Branches& branches)
{
    branches.dirtyLevel = 0;
    branches.vertexCount = 0;
    const Branch* root = branches.root.get();
    if (!root)
        return false;
    const bool grew = reserveVertices(branches.vertices, static_cast<std::size_t>(3 * branches.nodeCount + 1), 250);
    std::vector<MeshVertex>& v = branches.vertices;

    // The trunk is wider the deeper the structure and the further its current level is filled.
    const Vec2 d = root->direction;
    const Vec2 tip = root->start + d * root->grown;
    const float halfWidth = 0.003f * (static_cast<float>(branches.level) + 1.0f
                                      + static_cast<float>(branches.indexInLevel)
                                            / static_cast<float>(branches.levelWidth));
    const Vec2 n = perpendicular(d);
    const Vec2 o = n * halfWidth;
    v[0] = vertex(root->start - o, o, -1.0f, 0.0f);
    v[1] = vertex(root->start + o, o, 1.0f, 0.0f);
    v[2] = vertex(tip - o, o, -1.0f, 1.0f);
    v[3] = vertex(tip + o, o, 1.0f, 1.0f);
    branches.lastHalfWidth = o;
    branches.lastLevel = 1.0f;
    int written = 4;

    const int nodes = std::min(branches.nodeCount, TreeIndexMaxNodes);
    int node = 1;
    for (int level = 1; level <= branches.level && node < nodes; ++level) {
        const int levelWidth = 1 << level;
        const int halfLevel = levelWidth / 2;
        const int last = level == branches.level ? branches.indexInLevel : levelWidth - 1;
        const float depth = static_cast<float>(level);
        for (int i = 0; i <= last && node < nodes; ++i, ++node) {
            const Branch* segment = branches.find(level, i);
            if (!segment)
                break;
            const int k = levelWidth - 1 + i;
            const int parent = halfLevel - 1 + i % halfLevel;
            const bool leftChild = i < halfLevel;
            // The segment starts from its parent's tip edge: the edge vertex on its own side,
            // mirrored across its axis for the other side.
            const MeshVertex& shared = leftChild ? v[static_cast<std::size_t>(3 * parent + 3)]
                                                 : v[static_cast<std::size_t>(3 * parent + 2)];
            const Vec2 axis = segment->direction;
            const Vec2 base = segment->start + axis * dot(shared.position - segment->start, axis);
            const Vec2 h = leftChild ? (shared.position - base) * 0.75f : base - shared.position;
            const Vec2 segmentTip = segment->start + axis * segment->grown;
            const std::size_t at = static_cast<std::size_t>(3 * k);
            // The base corner across from the shared one is lit as the shared one is.
            const Vec2 baseLit = shared.norm * std::sqrt(lengthSquared(h) / lengthSquared(shared.norm));
            v[at + 1] = leftChild ? vertex(base - h, baseLit, -1.0f, depth) : vertex(base + h, baseLit, 1.0f, depth);
            v[at + 2] = vertex(segmentTip - h, h, -1.0f, depth + 1.0f);
            v[at + 3] = vertex(segmentTip + h, h, 1.0f, depth + 1.0f);
            branches.lastHalfWidth = h;
            branches.lastLevel = depth + 1.0f;
            written = static_cast<int>(at) + 4;
        }
    }
    branches.vertexCount = written;
    return grew;
}

bool updateBranchesTip(Branches& branches)
{
    const Branch* current = branches.current;
    if (!current || branches.vertexCount < 4)
        return false;
    const Vec2 tip = current->start + current->direction * current->grown;
    const std::size_t last = static_cast<std::size_t>(branches.vertexCount - 2);
    const Vec2 h = branches.lastHalfWidth;
    branches.vertices[last] = vertex(tip - h, h, -1.0f, branches.lastLevel);
    branches.vertices[last + 1] = vertex(tip + h, h, 1.0f, branches.lastLevel);
    branches.dirtyLevel = 0;
    return true;
}

void drawBranches(Render& render, Branches& branches)
{
    const Bounds& box = branches.bounds;
    if (branches.nodeCount == 0 || !render.view().isVisible(box.minX, box.minY, box.maxX, box.maxY))
        return;

    VBOVertex& buffer = vertexBufferOf(branches.vertexBuffer);
    // A buffer without storage (new, or renewed with the context) needs everything.
    if (buffer.id == 0 || buffer.size == 0)
        branches.raiseDirty(3);
    buffer.create();
    constexpr int VertexBytes = static_cast<int>(sizeof(MeshVertex));
    bool patched = false;
    if (branches.dirtyLevel == 1 && updateBranchesTip(branches)) {
        buffer.update(VertexBytes * (branches.vertexCount - 2), 2 * VertexBytes,
                      &branches.vertices[static_cast<std::size_t>(branches.vertexCount - 2)]);
        patched = true;
    }
    if (!patched && branches.dirtyLevel != 0) {
        const bool reallocate = branches.dirtyLevel == 3;
        const bool grew = rebuildBranchesVertices(branches);
        const int bytes = VertexBytes * branches.vertexCount;
        if (reallocate || grew || bytes > buffer.size)
            buffer.upload(branches.vertices.data(),
                          VertexBytes * static_cast<int>(branches.vertices.size()), VBO::DynamicDraw);
        else
            buffer.update(0, bytes, branches.vertices.data());
    }
    if (branches.vertexCount < 4)
        return;

    const int nodes = (branches.vertexCount - 1) / 3;
    buffer.bind();
    const VBOIndex& indices = render.geometry().treeIndices();
    indices.bind();
    pointAttributesAtMeshVertices();
    glDrawElements(GL_TRIANGLES, 9 * nodes - 3, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(0));
    indices.unbind();
    buffer.unbind();
    glDisableVertexAttribArray(6);
    glDisableVertexAttribArray(7);
    glDisableVertexAttribArray(0);
}

} // namespace verda
