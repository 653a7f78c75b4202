#pragma once

#include <vector>

namespace verda {

// One background star: position in view units (x spans the aspect), half size, and the
// speed of its twinkle.
struct StarRecord {
    float x = 0.0f;
    float y = 0.0f;
    float size = 0.0f;
    float speed = 0.0f;
};

// Scatters count stars over the view with the game's random sequence (four draws per star).
std::vector<StarRecord> scatterStars(int count, float aspect);

// Six vertices {x, y, u, v, twinkle speed} per star, in star order: two triangles each, so
// that the whole starfield is one draw (the twinkle is worked out in the vertex shader).
constexpr int StarVertexFloats = 5;
std::vector<float> starVertices(const std::vector<StarRecord>& stars);

} // namespace verda
