#pragma once

#include "world/LinkVerdict.h"

namespace verda {

// The short word shown by a planet a drop was refused on, saying which rule refused it; null
// for a verdict that refuses nothing.
const char* refusalWord(LinkVerdict verdict);

} // namespace verda
