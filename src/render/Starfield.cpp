#include "render/Starfield.h"

#include "core/Random.h"

#include <algorithm>
#include <cmath>

namespace verda {

std::vector<StarRecord> scatterStars(int count, float aspect)
{
    std::vector<StarRecord> stars(static_cast<std::size_t>(std::max(count, 0)));
    for (StarRecord& star : stars) {
        star.y = randSigned();
        star.x = randSigned() * aspect;
        star.size = (randSigned() + 2.0f) * 0.0025f;
        star.speed = randSigned() + 1.25f;
    }
    return stars;
}

std::vector<float> starVertices(const std::vector<StarRecord>& stars)
{
    std::vector<float> vertices;
    vertices.reserve(stars.size() * 16);
    for (const StarRecord& star : stars) {
        const float s = star.size;
        const float corners[4][4] = {
            {star.x - s, star.y - s, 0.0f, 0.0f},
            {star.x + s, star.y - s, 1.0f, 0.0f},
            {star.x - s, star.y + s, 0.0f, 1.0f},
            {star.x + s, star.y + s, 1.0f, 1.0f},
        };
        for (const auto& corner : corners)
            vertices.insert(vertices.end(), corner, corner + 4);
    }
    return vertices;
}

float starAlpha(const StarRecord& star, float midPhase)
{
    return std::min(1.0f, std::cos(star.speed * midPhase * 4.0f) + 1.5f);
}

} // namespace verda
