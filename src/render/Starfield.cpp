/*
 * Builds the star background as plain data: scatterStars() draws random records and starVertices()
 * turns each into a textured square of two triangles, without touching GL.
 */
#include "render/Starfield.h"

#include "core/Random.h"

#include <algorithm>

namespace verda {

std::vector<StarRecord> scatterStars(int count, float aspect)
{
    std::vector<StarRecord> stars(static_cast<std::size_t>(std::max(count, 0)));
    for (StarRecord& star : stars) {
        // The order of the draws decides which field gets which number, so reordering these lines
        // changes the sky for the same random sequence.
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
    vertices.reserve(stars.size() * 6 * StarVertexFloats);
    for (const StarRecord& star : stars) {
        const float s = star.size;
        const float corners[4][StarVertexFloats] = {
            {star.x - s, star.y - s, 0.0f, 0.0f, star.speed},
            {star.x + s, star.y - s, 1.0f, 0.0f, star.speed},
            {star.x - s, star.y + s, 0.0f, 1.0f, star.speed},
            {star.x + s, star.y + s, 1.0f, 1.0f, star.speed},
        };
        // Corners 1 and 2 form the shared diagonal, and both triangles wind the same way.
        for (const int corner : {0, 1, 2, 2, 1, 3})
            vertices.insert(vertices.end(), corners[corner], corners[corner] + StarVertexFloats);
    }
    return vertices;
}

} // namespace verda
