#pragma once

#include <cstddef>
#include <vector>

namespace verda {

// The character codes of a piece of keyboard text. Well-formed UTF-8 is decoded; any byte that
// does not start a well-formed sequence stands for itself (Latin-1), so text from a keyboard
// in a legacy locale still arrives as characters instead of being lost.
std::vector<int> decodeKeyboardText(const char* text, std::size_t length);

} // namespace verda
