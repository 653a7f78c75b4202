#include "render/LinkMesh.h"

#include "core/ApproxSqrt.h"
#include "render/MeshBufferSlot.h"
#include "render/MeshVertexLayout.h"
#include "render/Render.h"
#include "world/Link.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>

namespace verda {

int linkStride(float pointSpacingPixels)
{
    // Written as a negation so that NaN, like zero and negative spacing, falls back to full
    // detail.
    if (!(pointSpacingPixels > 0.0f))
        return 1;
    const float stride = LinkDetailPixels / pointSpacingPixels;
    // The limit is compared as a float, before the conversion, so a huge ratio cannot overflow the
    // int.
    return stride >= static_cast<float>(LinkMaxStride) ? LinkMaxStride : std::max(static_cast<int>(stride), 1);
}

namespace {

// Points kept at a stride among LinkIndexMaxPoints.
int keptPoints(int stride)
{
    // The first point is kept as well, hence the + 1: of 10 points, stride 3 keeps 0, 3, 6 and 9.
    return (LinkIndexMaxPoints - 1) / stride + 1;
}

} // namespace

int linkStrideStart(int stride)
{
    // Sums the index counts of the smaller strides, two per kept point, in the order they were
    // built. Stride 2 therefore starts at 0.
    int start = 0;
    for (int s = 2; s < stride; ++s)
        start += 2 * keptPoints(s);
    return start;
}

std::vector<std::uint16_t> buildLinkStrideIndices()
{
    std::vector<std::uint16_t> indices;
    for (int stride = 2; stride <= LinkMaxStride; ++stride) {
        const int kept = keptPoints(stride);
        for (int k = 0; k < kept; ++k) {
            // Point j owns vertices 2j and 2j + 1. The largest index is 2 * LinkIndexMaxPoints -
            // 1, so the 16-bit type allows at most 32768 points.
            indices.push_back(static_cast<std::uint16_t>(2 * k * stride));
            indices.push_back(static_cast<std::uint16_t>(2 * k * stride + 1));
        }
    }
    return indices;
}

LinkUpload updateLinkSegmentVertices(LinkSegment& segment)
{
    LinkUpload upload;
    const int count = static_cast<int>(segment.points.size());
    // A polyline that retracted: its last pair is written again from the point before it,
    // so the ribbon's end follows the retracting tip.
    if (count < segment.uploadedPointCount)
        segment.uploadedPointCount = std::max(count - 1, 0);
    const int uploaded = segment.uploadedPointCount;
    if (count <= uploaded)
        return upload;

    std::vector<MeshVertex>& v = segment.vertices;
    const std::size_t needed = static_cast<std::size_t>(2 * count);
    if (v.size() < needed) {
        v.resize(std::max(needed, v.size() * 3 / 2));
        upload.reallocate = true;
    }
    if (uploaded == 0)
        upload.reallocate = true;

    const int first = uploaded >= 2 ? uploaded - 1 : 0;
    const std::vector<Vec2>& p = segment.points;
    Vec2 o;
    // The left vertex's level is -(j + 1), the right one's j + 1: the program tells the sides
    // apart by the sign.
    auto writePair = [&v, &p](int j, Vec2 offset) {
        const float level = static_cast<float>(j + 1);
        MeshVertex& left = v[static_cast<std::size_t>(2 * j)];
        MeshVertex& right = v[static_cast<std::size_t>(2 * j + 1)];
        left.position = p[static_cast<std::size_t>(j)] - offset;
        left.norm = -offset;
        left.level = -level;
        right.position = p[static_cast<std::size_t>(j)] + offset;
        right.norm = offset;
        right.level = level;
    };
    for (int j = first; j <= count - 2; ++j) {
        const Vec2 t = p[static_cast<std::size_t>(j + 1)] - p[static_cast<std::size_t>(j)];
        // The ribbon is 0.01 wide.
        o = perpendicular(t) * (0.005f / approxSqrt(lengthSquared(t)));
        writePair(j, o);
    }
    writePair(count - 1, o);

    segment.uploadedPointCount = count;
    upload.firstVertex = upload.reallocate ? 0 : 2 * first;
    upload.vertexCount = 2 * count - upload.firstVertex;
    return upload;
}

namespace {

// The byte offset of an element of an index buffer, as glDrawElements takes it.
const void* indexOffset(int element)
{
    // While an index buffer is bound, OpenGL reads this pointer argument as a byte offset into it.
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(element) * sizeof(std::uint16_t));
}

} // namespace

void drawLink(Render& render, Link& link)
{
    constexpr int VertexBytes = static_cast<int>(sizeof(MeshVertex));
    const float pixelsPerUnit = pixelsPerWorldUnit(render.view().zoom(), render.targets().sceneFbo().height);
    for (LinkSegment* segment : link.segments) {
        const Bounds& box = segment->bounds;
        if (segment->points.empty() || !render.view().isVisible(box.minX, box.minY, box.maxX, box.maxY))
            continue;

        VBOVertex& buffer = vertexBufferOf(segment->vertexBuffer);
        // A buffer without storage (new, or renewed with the context) takes every point.
        if (buffer.id == 0 || buffer.size == 0)
            segment->uploadedPointCount = 0;
        buffer.create();
        const LinkUpload upload = updateLinkSegmentVertices(*segment);
        if (upload.vertexCount > 0) {
            const int end = VertexBytes * (upload.firstVertex + upload.vertexCount);
            // The storage takes the whole scratch array, so later points fit without a new one.
            if (upload.reallocate || end > buffer.size)
                buffer.upload(segment->vertices.data(),
                              VertexBytes * static_cast<int>(segment->vertices.size()), VBO::DynamicDraw);
            else
                buffer.update(VertexBytes * upload.firstVertex, VertexBytes * upload.vertexCount,
                              &segment->vertices[static_cast<std::size_t>(upload.firstVertex)]);
        }

        const int points = std::min(static_cast<int>(segment->points.size()), LinkIndexMaxPoints);
        const float spacing = points > 1 ? segment->length / static_cast<float>(points - 1) : 0.0f;
        const int stride = linkStride(spacing * pixelsPerUnit);
        buffer.bind();
        pointAttributesAtMeshVertices();
        // Through every stride-th point, then the rest of the way to the end at full detail.
        const int kept = (points - 1) / stride + 1;
        const int detailFrom = stride > 1 ? (kept - 1) * stride : 0;
        if (stride > 1) {
            const VBOIndex& indices = render.geometry().linkStrideIndices();
            indices.bind();
            glDrawElements(GL_TRIANGLE_STRIP, 2 * kept, GL_UNSIGNED_SHORT, indexOffset(linkStrideStart(stride)));
            indices.unbind();
        }
        if (detailFrom < points - 1 || stride == 1)
            glDrawArrays(GL_TRIANGLE_STRIP, 2 * detailFrom, 2 * (points - detailFrom));
        buffer.unbind();
        glDisableVertexAttribArray(6);
        glDisableVertexAttribArray(7);
        glDisableVertexAttribArray(0);
    }
}

} // namespace verda
