#include "platform/InstanceGuard.h"

#include <cerrno>
#include <cstddef>
#include <algorithm>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace verda {

InstanceGuard::InstanceGuard(const std::string& name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract address: a leading zero byte, then the name without a terminator.
    const std::size_t length = std::min(name.size(), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, name.data(), length);
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);

    // Close-on-exec, so that a browser opened from the game does not keep the name alive.
    socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0)
        return;
    if (bind(socketFd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
        taken = errno == EADDRINUSE;
        close(socketFd);
        socketFd = -1;
    }
}

bool InstanceGuard::mayStart(bool secondGameAsked)
{
    if (!secondGameAsked)
        return !taken;
    if (socketFd >= 0) {
        close(socketFd);
        socketFd = -1;
    }
    return true;
}

InstanceGuard::~InstanceGuard()
{
    if (socketFd >= 0)
        close(socketFd);
}

} // namespace verda
