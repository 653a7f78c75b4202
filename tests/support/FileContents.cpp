/*
 * Reads a file in binary mode through stream iterators, so every byte arrives unchanged.
 */
#include "FileContents.h"

#include <fstream>
#include <iterator>

namespace verda::test {

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace verda::test
