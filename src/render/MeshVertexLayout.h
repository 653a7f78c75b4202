#pragma once

namespace verda {

// How many pixels of a target targetHeight pixels high a world unit spans at world zoom `zoom`.
float pixelsPerWorldUnit(float zoom, int targetHeight);

// Half a pixel of a target targetHeight pixels high, in world units at world zoom `zoom`: the
// tree and link programs' minHalfWidth, below which they draw no branch or ribbon thinner, so
// that the finest twigs and links stay whole one-pixel lines.
float halfPixelInWorldUnits(float zoom, int targetHeight);

// Points the tree and link programs' attributes (position 0, norm 7, level 6) at the 20-byte
// mesh vertices of the buffer bound for drawing, and enables them.
void pointAttributesAtMeshVertices();

} // namespace verda
