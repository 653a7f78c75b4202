#pragma once

#include "Process.h"

#include <memory>
#include <string>
#include <vector>

namespace verda::test {

// An X server of the test's own (Xvfb), on the first free display from :241, ended by its
// process id; for tests that end the display under a running game or need a server set up
// differently (options are added to Xvfb's command line).
class PrivateXServer {
public:
    explicit PrivateXServer(const std::vector<std::string>& options = {});
    // Empty when no server could be started.
    const std::string& display() const { return name; }
    // Ends the server (SIGTERM) and waits for it.
    void stop();
    // Stops the server (SIGSTOP) so that it answers no client, and lets it go on (SIGCONT).
    void pause();
    void resume();

private:
    std::string name;
    std::unique_ptr<Process> server;
};

} // namespace verda::test
