#pragma once

#include <string>

namespace verda {

// Tells whether another process of the game holds the same name. The name is held, as an
// abstract Unix socket address, from construction until destruction or the end of the process
// (the kernel frees it however the process ends).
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
    // Whether this process may run the game: when no other instance runs, or when a second
    // game was asked for. A game asked for as a second one lets the name go, so that it never
    // keeps out a later plain start, even when it happens to be the only one running.
    bool mayStart(bool secondGameAsked);

private:
    int socketFd = -1;
    bool taken = false;
};

} // namespace verda
