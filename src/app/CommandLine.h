#pragma once

namespace verda {

// Whether the game may start while another instance runs: the first command-line argument
// begins with "-2", whatever follows. Null means no argument.
bool allowsSecondInstance(const char* firstArgument);

} // namespace verda
