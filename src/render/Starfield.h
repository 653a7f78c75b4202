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

// Four vertices {x, y, u, v} per star, in star order, for a triangle strip each.
std::vector<float> starVertices(const std::vector<StarRecord>& stars);

// A star's opacity at the twinkle phase: swings between 0.5 and 1, clamped at 1 half the time.
float starAlpha(const StarRecord& star, float midPhase);

} // namespace verda
