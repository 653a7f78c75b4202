#pragma once

namespace verda {

// From now on SIGTERM, SIGINT and SIGHUP ask the game to close, as the window's close button
// does, instead of killing it: the settings are still saved and everything is torn down.
void watchTerminationSignals();

// True once after each such signal.
bool takeTerminationRequest();

// A descriptor that is readable while a request waits to be taken, for a wait that must wake
// for it; -1 before watchTerminationSignals.
int terminationWakeDescriptor();

} // namespace verda
