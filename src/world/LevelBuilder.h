#pragma once

namespace verda {

struct LevelDescription;

// Makes the objects of a described level in the process-wide lists, in the file's order: the
// races, then every planet (with its start trees), star, black hole, wormhole, exit and worm.
// The lists must be empty.
void buildLevel(const LevelDescription& level);

} // namespace verda
