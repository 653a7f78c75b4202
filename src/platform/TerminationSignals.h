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

// From now on, when the game has not ended a few seconds after such a signal (its main thread
// waits on a display that does not answer: a stopped X server), the socket is shut down: the
// wait ends as if the server had gone, and the game saves and ends as it then does. -1 stops
// this. The socket must stay open while it is given.
void cutOnStalledTermination(int socket);

// From now on a write to a pipe nobody reads (standard error into a closed pipe) fails with
// EPIPE instead of ending the game with SIGPIPE, in the middle of a save or anywhere else.
void ignoreBrokenPipes();

} // namespace verda
