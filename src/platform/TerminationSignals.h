#pragma once

namespace verda {

// From now on SIGTERM, SIGINT and SIGHUP ask the game to close, as the window's close button
// does, instead of killing it: the settings are still saved and everything is torn down.
void watchTerminationSignals();

// True once after each such signal.
bool takeTerminationRequest();

// From now on a write to a pipe nobody reads (standard error into a closed pipe) fails with
// EPIPE instead of ending the game with SIGPIPE, in the middle of a save or anywhere else.
void ignoreBrokenPipes();

} // namespace verda
