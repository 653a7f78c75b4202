#include "world/Branches.h"

#include "core/ApproxSqrt.h"
#include "core/Random.h"
#include "world/Deformer.h"

#include <cmath>

namespace verda {

Branches::Branches(Vec2 start, Vec2 direction, float firstLength, const BranchShape& shape,
                   const Deformer* deformer)
    : bounds(Bounds::around(start)), deformer(deformer), shape(shape), root(std::make_unique<Branch>())
{
    root->start = start;
    root->direction = direction;
    root->length = firstLength;
    // The drawing culls by the bounds: a trunk alone pokes out of a planet off screen.
    bounds.widen(root->end());
}

// One call completes at most one segment: whatever exceeds the current segment's length is
// dropped, not carried into the next.
void Branches::grow(float amount)
{
    if (!current)
        startFirstSegment();
    current->grown += amount;
    if (current->grown < current->length) {
        raiseDirty(1);
        return;
    }
    current->grown = current->length;
    if (nodeCount >= MaxNodes) {
        // The drawing could not address another segment: the rest of the wood is lost and
        // the full segment stays the one that grows and shrinks.
        raiseDirty(1);
        return;
    }
    // Counts full segments only. The current one is left out until it is complete, and shrink
    // subtracts a segment again when it becomes current.
    grownLength += current->length;
    advance();
    ++nodeCount;
    raiseDirty(2);
}

// After the structure has shrunk to nothing: the deepest segment on the left edge grows
// again, or a new one below it when it is full.
void Branches::startFirstSegment()
{
    Branch* segment = root.get();
    int depth = 0;
    while (segment->left) {
        segment = segment->left.get();
        ++depth;
    }
    if (segment->grown >= segment->length) {
        segment->left = newSegment(*segment, true);
        segment = segment->left.get();
        ++depth;
    }
    current = segment;
    level = depth;
    indexInLevel = 0;
    levelWidth = 1 << depth;
    ++nodeCount;
    raiseDirty(2);
}

void Branches::advance()
{
    // From level 1, index 1, the index reaches the width 2, so the position becomes level 2, index
    // 0, width 4.
    ++indexInLevel;
    if (indexInLevel >= levelWidth) {
        indexInLevel = 0;
        ++level;
        levelWidth *= 2;
    }
    current = walk(level, indexInLevel, true);
}

void Branches::shrink(float amount)
{
    if (nodeCount <= 0 || !current)
        return;
    current->grown -= amount;
    if (current->grown > 0.0f) {
        raiseDirty(1);
        return;
    }
    current->grown = 0.0f;
    --nodeCount;
    if (nodeCount == 0) {
        current = nullptr;
        grownLength = 0.0f;
        raiseDirty(2);
        return;
    }
    Branch* parent = current->parent;
    if (parent) {
        if (parent->left.get() == current)
            parent->left.reset();
        else
            parent->right.reset();
    }
    // The reset above has destroyed the segment, so the pointer must not be used again. Bounds can
    // only be widened, hence the full recomputation after a removal.
    current = nullptr;
    recomputeBounds();
    stepBack();
    if (current)
        grownLength -= current->length;
    raiseDirty(2);
}

void Branches::stepBack()
{
    // The reverse of advance: level 2, index 0 goes back to level 1, index 1. Stepping back from
    // the root halves the width 1 to 0, which ends the structure.
    if (indexInLevel < 1) {
        levelWidth /= 2;
        --level;
        if (levelWidth < 1) {
            indexInLevel = 0;
            current = nullptr;
            level = 0;
            levelWidth = 1;
            return;
        }
        indexInLevel = levelWidth;
    }
    --indexInLevel;
    current = walk(level, indexInLevel, false);
}

Branch* Branches::find(int depth, int index) const
{
    Branch* segment = root.get();
    // Index 1 on level 2 has the bits 1, 0: right, then left. Neighbouring indexes thus fall on
    // opposite sides of the root.
    for (int bit = 0; bit < depth && segment; ++bit)
        segment = ((index >> bit) & 1) ? segment->right.get() : segment->left.get();
    return segment;
}

// Segment number index of a level, from the root along the bits of index, lowest first.
Branch* Branches::walk(int depth, int index, bool create)
{
    if (!create)
        return find(depth, index);
    Branch* segment = root.get();
    for (int bit = 0; bit < depth; ++bit) {
        const bool rightChild = (index >> bit) & 1;
        std::unique_ptr<Branch>& child = rightChild ? segment->right : segment->left;
        if (!child)
            child = newSegment(*segment, !rightChild);
        segment = child.get();
    }
    return segment;
}

std::unique_ptr<Branch> Branches::newSegment(Branch& parent, bool leftChild)
{
    // Length is drawn before angle; swapping the draws would change the shapes a given random
    // sequence produces.
    const float lengthScale = 1.0f + shape.lengthSpread * randSigned();
    float angle = shape.branchAngle * (1.0f + shape.angleSpread * randSigned());
    if (!leftChild)
        angle = -angle;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Vec2 d = parent.direction;

    auto segment = std::make_unique<Branch>();
    segment->start = parent.end();
    segment->direction = {d.x * c - d.y * s, d.x * s + d.y * c};
    segment->length = shape.childLengthFactor * parent.length * lengthScale;
    segment->parent = &parent;
    if (deformer) {
        Vec2 end = segment->end();
        // A moved end changes both direction and length, so both are derived again from the start,
        // which stays joined to the parent.
        if (deformer->deform(end)) {
            const Vec2 along = end - segment->start;
            const float squared = lengthSquared(along);
            segment->direction = along * (1.0f / approxSqrt(squared));
            segment->length = approxSqrt(squared);
        }
    }
    bounds.widen(segment->end());
    return segment;
}

namespace {

void widenOver(Bounds& bounds, const Branch& segment)
{
    bounds.widen(segment.end());
    if (segment.left)
        widenOver(bounds, *segment.left);
    if (segment.right)
        widenOver(bounds, *segment.right);
}

} // namespace

// The structure is balanced, so the recursion is as deep as its levels (at most 14).
void Branches::recomputeBounds()
{
    bounds = Bounds::around(root->start);
    widenOver(bounds, *root);
}

} // namespace verda
