#pragma once

#include "device/MeshBuffer.h"
#include "world/Geometry.h"
#include "world/Race.h"

#include <memory>
#include <vector>

namespace verda {

struct Deformer;

// One segment of a crown or rootage, owned by its parent (the root by its Branches).
struct Branch {
    Vec2 start;
    Vec2 direction; // unit length, or roughly so where approxSqrt normalised it
    float length = 0.0f;
    float grown = 0.0f; // 0 .. length
    std::unique_ptr<Branch> left;
    std::unique_ptr<Branch> right;
    Branch* parent = nullptr;

    Vec2 end() const { return start + direction * length; }
    Vec2 tip() const { return start + direction * grown; }
};

// A growing binary tree of segments: a tree's crown or its rootage. It grows breadth first,
// one segment at a time and level by level; within a level the segments take turns between
// the left and the right half (segment i of a level is reached along the bits of i, lowest
// bit first, 0 = left).
class Branches {
public:
    // The drawing's shared index buffer addresses this many segments; growth stops there
    // and the wood that would start a further segment is lost.
    static constexpr int MaxNodes = 10667;

    Branches(Vec2 start, Vec2 direction, float firstLength, const BranchShape& shape,
             const Deformer* deformer);
    Branches(const Branches&) = delete;
    Branches& operator=(const Branches&) = delete;

    // Adds wood to the segment now growing; what goes beyond its end is lost.
    void grow(float amount);
    // Takes wood from the segment now growing; what goes beyond its grown length is lost.
    void shrink(float amount);
    // Grown length of the whole structure.
    float size() const { return grownLength + (current ? current->grown : 0.0f); }
    // Asks the drawing for at least the given rebuild (1 tip, 2 segments, 3 everything).
    void raiseDirty(int level) { if (level > dirtyLevel) dirtyLevel = level; }

    // Segment number indexInLevel of a level, reached from the root; null where missing.
    Branch* find(int level, int indexInLevel) const;

    Bounds bounds; // over the start and every segment end (full length)
    const Deformer* deformer;
    BranchShape shape;
    int nodeCount = 0;     // segments started and not removed
    int level = 0;         // depth now growing; 0 = the root
    float grownLength = 0.0f; // full segments other than the current one
    std::unique_ptr<Branch> root;
    Branch* current = nullptr;
    int indexInLevel = 0;
    int levelWidth = 1;

    // What the drawing keeps for this mesh: the vertex scratch it uploads from, how many
    // vertices it wrote, what it must rebuild (cleared by the drawing), and the values of
    // the last vertex pair for updating the growing tip alone.
    std::vector<MeshVertex> vertices;
    int vertexCount = 0;
    int dirtyLevel = 2;
    Vec2 lastHalfWidth; // the tip's offset from the segment's axis, on the lit side
    float lastLevel = 0.0f;
    MeshBuffer vertexBuffer;

private:
    void startFirstSegment();
    void advance();
    void stepBack();
    Branch* walk(int depth, int index, bool create);
    std::unique_ptr<Branch> newSegment(Branch& parent, bool leftChild);
    void recomputeBounds();
};

} // namespace verda
