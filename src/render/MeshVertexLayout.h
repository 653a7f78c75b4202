#pragma once

namespace verda {

// Points the tree and link programs' attributes (position 0, norm 7, level 6) at the 20-byte
// mesh vertices of the buffer bound for drawing, and enables them.
void pointAttributesAtMeshVertices();

} // namespace verda
