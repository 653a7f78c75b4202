#include "platform/InstanceGuard.h"

#include <cerrno>
#include <cstddef>
#include <algorithm>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace verda {

namespace {

// How many second starts may wait for the holder's next frame.
constexpr int WaitingRequests = 8;

// The abstract address of the name: a leading zero byte, then the name without a terminator.
socklen_t abstractAddress(const std::string& name, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const std::size_t length = std::min(name.size(), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, name.data(), length);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// Whether the process at the other end of a connection runs as this process's user: an
// abstract address is open to every user of the machine, and only the player's own second start
// may bring the game forward.
bool sameUser(int connection)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

} // namespace

InstanceGuard::InstanceGuard(const std::string& name)
{
    sockaddr_un address;
    const socklen_t size = abstractAddress(name, address);
    // Close-on-exec, so that a browser opened from the game does not keep the name alive;
    // non-blocking, so that taking the requests never waits.
    socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socketFd < 0)
        return;
    if (bind(socketFd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
        taken = errno == EADDRINUSE;
        close(socketFd);
        socketFd = -1;
        return;
    }
    // Without listening the name is still held; only the requests are not heard.
    listen(socketFd, WaitingRequests);
}

InstanceGuard::~InstanceGuard()
{
    if (socketFd >= 0)
        close(socketFd);
}

bool InstanceGuard::takeRaiseRequests()
{
    if (socketFd < 0)
        return false;
    bool asked = false;
    for (;;) {
        const int connection = accept4(socketFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return asked;
        asked = sameUser(connection) || asked;
        close(connection);
    }
}

bool InstanceGuard::askHolderToRaise(const std::string& name)
{
    sockaddr_un address;
    const socklen_t size = abstractAddress(name, address);
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return false;
    // Being connected is the request: the holder takes it whether or not it has read anything.
    const bool reached = connect(connection, reinterpret_cast<const sockaddr*>(&address), size) == 0;
    close(connection);
    return reached;
}

} // namespace verda
