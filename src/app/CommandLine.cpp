#include "app/CommandLine.h"

#include <cstring>

namespace verda {

bool allowsSecondInstance(const char* firstArgument)
{
    return firstArgument && std::strncmp(firstArgument, "-2", 2) == 0;
}

} // namespace verda
