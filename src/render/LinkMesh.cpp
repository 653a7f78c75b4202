#include "render/LinkMesh.h"

namespace verda {

std::vector<std::uint16_t> buildLinkIndices()
{
    std::vector<std::uint16_t> indices(LinkIndexMaxPoints);
    for (int i = 0; i < LinkIndexMaxPoints; ++i)
        indices[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(2 * i);
    return indices;
}

} // namespace verda
