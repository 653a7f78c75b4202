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

// Where a link's points lie close together on screen, it is drawn through every second, third
// or fourth point only, so that its drawn pieces are about LinkDetailPixels long in the scene
// target: software rendering sets up every small triangle and line on the CPU, and pieces
// this short look no different. The growing end keeps every point.
constexpr float LinkDetailPixels = 8.0f;
constexpr int LinkMaxStride = 4;

// The point stride for points this many scene pixels apart: 1 (every point) to LinkMaxStride.
int linkStride(float pointSpacingPixels);

// Where the indices through every stride-th point begin in the buffer of
// buildLinkStrideIndices, in elements: the ribbon's strip, then its edge line.
struct LinkStrideRange {
    int strip;
    int line;
};
LinkStrideRange linkStrideRange(int stride);

// For each stride 2 .. LinkMaxStride in turn: the ribbon's strip through every stride-th
// point's vertex pair (0, 1, 2s, 2s + 1, ...), then the edge line through their even vertices
// (0, 2s, 4s, ...), covering the points up to LinkIndexMaxPoints.
std::vector<std::uint16_t> buildLinkStrideIndices();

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
