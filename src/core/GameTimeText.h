#pragma once

#include <cstdint>
#include <string>

namespace verda {

// A game time as minutes:seconds.tenths ("2:41.3", "75:02.0").
std::string formatGameTime(uint32_t milliseconds);

} // namespace verda
