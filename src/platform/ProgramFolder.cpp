#include "platform/ProgramFolder.h"

#include <unistd.h>

#include <vector>

namespace verda {

std::string programFolder()
{
    // readlink does not say whether the name was cut short, so the buffer grows until it fits.
    for (std::size_t size = 256; size <= 65536; size *= 2) {
        std::vector<char> path(size);
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) < path.size()) {
            const std::string program(path.data(), static_cast<std::size_t>(length));
            const std::size_t slash = program.rfind('/');
            if (slash == std::string::npos)
                return {};
            return slash == 0 ? std::string("/") : program.substr(0, slash);
        }
    }
    return {};
}

} // namespace verda
