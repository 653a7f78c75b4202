#include "render/LinkMesh.h"

#include "core/ApproxSqrt.h"
#include "render/Render.h"
#include "world/Link.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace verda {

std::vector<std::uint16_t> buildLinkIndices()
{
    std::vector<std::uint16_t> indices(LinkIndexMaxPoints);
    for (int i = 0; i < LinkIndexMaxPoints; ++i)
        indices[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(2 * i);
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
    auto writePair = [&v, &p](int j, Vec2 offset) {
        const float level = static_cast<float>(j);
        MeshVertex& left = v[static_cast<std::size_t>(2 * j)];
        MeshVertex& right = v[static_cast<std::size_t>(2 * j + 1)];
        left.position = p[static_cast<std::size_t>(j)] - offset;
        left.norm = -offset;
        left.level = level;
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

void drawLink(Render& render, Link& link)
{
    constexpr int VertexBytes = static_cast<int>(sizeof(MeshVertex));
    for (LinkSegment* segment : link.segments) {
        const Bounds& box = segment->bounds;
        if (segment->points.empty() || !render.isVisible(box.minX, box.minY, box.maxX, box.maxY))
            continue;

        VBOVertex& buffer = segment->vertexBuffer;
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

        const int points = static_cast<int>(segment->points.size());
        buffer.bind();
        render.linkIndexVbo.bind();
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(7);
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, VertexBytes, reinterpret_cast<const void*>(0));
        glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, VertexBytes, reinterpret_cast<const void*>(8));
        glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, VertexBytes, reinterpret_cast<const void*>(16));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * points);
        glDrawElements(GL_LINE_STRIP, std::min(points, LinkIndexMaxPoints), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(0));
        render.linkIndexVbo.unbind();
        buffer.unbind();
        glDisableVertexAttribArray(6);
        glDisableVertexAttribArray(7);
        glDisableVertexAttribArray(0);
    }
}

} // namespace verda
