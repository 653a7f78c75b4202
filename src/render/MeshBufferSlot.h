#pragma once

#include "device/MeshBuffer.h"
#include "render/VBO.h"

namespace verda {

// The vertex buffer the renderer keeps in a tree's or link's mesh slot, made on first use.
VBOVertex& vertexBufferOf(MeshBuffer& slot);

} // namespace verda
