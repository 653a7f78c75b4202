#pragma once

#include <cstdint>
#include <vector>

namespace verda {

class Link;
class Render;
struct LinkSegment;

// Link meshes: a ribbon of two vertices per polyline point, drawn as a triangle strip. A
// vertex carries its offset from the ribbon's axis and its point's place along the link,
// counted from 1, signed by its side (- for the first of the pair). The link program widens
// a ribbon thinner than a pixel to one.
constexpr int LinkIndexMaxPoints = 30000;

// Where a link's points lie close together on screen, it is drawn through every second, third
// or fourth point only, so that its drawn pieces are about LinkDetailPixels long in the scene
// target: software rendering sets up every small triangle on the CPU, and pieces this short
// look no different. The growing end keeps every point.
constexpr float LinkDetailPixels = 8.0f;
constexpr int LinkMaxStride = 4;

// The point stride for points this many scene pixels apart: 1 (every point) to LinkMaxStride.
int linkStride(float pointSpacingPixels);

// Where the strip through every stride-th point begins in the buffer of
// buildLinkStrideIndices, in elements.
int linkStrideStart(int stride);

// For each stride 2 .. LinkMaxStride in turn: the ribbon's strip through every stride-th
// point's vertex pair (0, 1, 2s, 2s + 1, ...), covering the points up to LinkIndexMaxPoints.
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

// Brings the GPU buffers of a link's visible segments up to date and draws their ribbons with
// the link program in use.
void drawLink(Render& render, Link& link);

} // namespace verda
