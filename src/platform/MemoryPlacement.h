#pragma once

namespace verda {

// Keeps large blocks (the software renderer's textures among them) on the heap instead of in
// pages mapped for each. Mapped blocks all start at a page boundary, so the render targets a
// pass reads and writes together land on the same cache sets and evict each other: on
// software rendering a run could then draw every frame at far more CPU time, depending only
// on where its targets happened to be mapped (docs/performance.md, "Why the frame is built as
// it is"). Call first thing in main, before any graphics.
void keepLargeBlocksOnTheHeap();

} // namespace verda
