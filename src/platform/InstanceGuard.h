#pragma once

#include <string>

namespace verda {

// Tells whether another process of the game holds the same name. The name is held, as an
// abstract Unix socket address, from construction until destruction or the end of the process
// (the kernel frees it however the process ends).
//
// The holder also listens there: a second start of the game connects to ask it to bring its
// window to the front (askHolderToRaise), and the holder takes the request between frames
// (takeRaiseRequests). Only the holder's own user is heard.
class InstanceGuard {
public:
    explicit InstanceGuard(const std::string& name);
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // True when another process already held the name. A machine that cannot check at all
    // counts as having no other instance: the game rather starts than refuses to.
    bool anotherInstanceRuns() const { return taken; }
    // True while this guard holds the name itself.
    bool holdsName() const { return socketFd >= 0; }

    // Whether a second start asked since the last call that the game come to the front; never
    // waits.
    bool takeRaiseRequests();
    // Asks the process holding the name to bring its window to the front; false when none
    // could be reached.
    static bool askHolderToRaise(const std::string& name);

private:
    int socketFd = -1;
    bool taken = false;
};

} // namespace verda
