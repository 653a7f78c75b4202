/*
 * Converts between world units and target pixels, and describes the mesh vertex format to GL for
 * the tree and link programs.
 */
#include "render/MeshVertexLayout.h"

#include "world/Geometry.h"

#include <GLES2/gl2.h>

#include <cstddef>

namespace verda {

float pixelsPerWorldUnit(float zoom, int targetHeight)
{
    // The view's height spans 2 / zoom world units.
    return zoom * 0.5f * static_cast<float>(targetHeight);
}

float halfPixelInWorldUnits(float zoom, int targetHeight)
{
    // At zoom 0.25 and 720 lines a unit spans 90 pixels, giving about 0.0056; zoom and height must
    // not be zero.
    return 0.5f / pixelsPerWorldUnit(zoom, targetHeight);
}

void pointAttributesAtMeshVertices()
{
    constexpr GLsizei Stride = static_cast<GLsizei>(sizeof(MeshVertex));
    // These locations must match the ones bound for Attributes::Mesh in Render.cpp. All three stay
    // enabled on return.
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(7);
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(offsetof(MeshVertex, norm)));
    glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(offsetof(MeshVertex, level)));
}

} // namespace verda
