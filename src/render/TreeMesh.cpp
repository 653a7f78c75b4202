#include "render/TreeMesh.h"

namespace verda {

std::vector<std::uint16_t> buildTreeIndices()
{
    std::vector<std::uint16_t> indices(TreeIndexCount, 0);
    std::size_t triangle = 0;
    std::size_t line = TreeLineIndexStart;
    auto add = [&indices](std::size_t& at, std::initializer_list<int> values) {
        for (int value : values)
            indices[at++] = static_cast<std::uint16_t>(value);
    };

    add(triangle, {0, 1, 2, 2, 1, 3});
    add(line, {0, 2});
    // Nodes in growth order until one's last triangle index reaches 32 000.
    int next = 4; // first vertex of the next node
    for (int level = 1; next - 1 < 32000; ++level) {
        const int levelWidth = 1 << level;
        const int halfWidth = levelWidth / 2;
        for (int i = 0; i < levelWidth && next - 1 < 32000; ++i) {
            const int parent = (halfWidth - 1) + (i % halfWidth);
            const int p = 3 * parent + 2; // the parent's tip pair
            if (i < halfWidth) {
                add(triangle, {p, p + 1, next, next, p + 1, next + 1, next + 1, p + 1, next + 2});
                add(line, {p + 1, next + 1});
            } else {
                add(triangle, {p, p + 1, next, p, next, next + 1, next + 1, next, next + 2});
                add(line, {p, next + 1});
            }
            next += 3;
        }
    }
    return indices;
}

} // namespace verda
