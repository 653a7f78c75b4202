#pragma once

#include <string>

namespace verda::test {

// A file's whole contents, byte for byte; empty when it cannot be read.
std::string readFile(const std::string& path);

} // namespace verda::test
