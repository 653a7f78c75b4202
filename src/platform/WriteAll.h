#pragma once

#include <string>

namespace verda {

// Writes the whole text to a file descriptor, going on through interrupted and partial writes:
// false on an error or a descriptor that takes no more.
bool writeAll(int fd, const std::string& text);

} // namespace verda
