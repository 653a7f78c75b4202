/*
 * Hides a vertex buffer behind the slot's Contents base type.
 */
#include "render/MeshBufferSlot.h"

namespace verda {

namespace {

struct MeshVertices : MeshBuffer::Contents {
    VBOVertex buffer;
};

} // namespace

VBOVertex& vertexBufferOf(MeshBuffer& slot)
{
    if (!slot.get())
        slot.set(std::make_unique<MeshVertices>());
    // The cast is unchecked, so a slot must hold no other Contents type.
    return static_cast<MeshVertices*>(slot.get())->buffer;
}

} // namespace verda
