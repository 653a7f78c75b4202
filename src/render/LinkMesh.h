#pragma once

#include <cstdint>
#include <vector>

namespace verda {

class Link;
class Render;
struct LinkSegment;

// Link meshes: a ribbon of two vertices per polyline point. Its edge line follows the even
// vertices through one shared index buffer of LinkIndexMaxPoints entries 0, 2, 4, ...
constexpr int LinkIndexMaxPoints = 30000;

std::vector<std::uint16_t> buildLinkIndices();

// What a segment's GPU buffer needs after its scratch vertices were brought up to date.
struct LinkUpload {
    bool reallocate = false; // the whole scratch array, allocated anew
    int firstVertex = 0;     // otherwise: from this vertex to the end of the polyline's
    int vertexCount = 0;
};

// Writes the ribbon vertices of the points not yet uploaded (and rewrites the last uploaded
// pair, whose offset depends on the next point). A polyline that got shorter has its new
// last pair rewritten. Sets uploadedPointCount; vertexCount 0 means nothing to upload.
LinkUpload updateLinkSegmentVertices(LinkSegment& segment);

// Brings the GPU buffers of a link's visible segments up to date and draws them with the
// link program in use: the ribbon, then one edge line.
void drawLink(Render& render, Link& link);

} // namespace verda
