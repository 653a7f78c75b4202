#pragma once

namespace verda {

// Lets the calling thread yield the cores to the others whenever they have work: for a worker
// whose results are not awaited by the frame (the computer's search), so that it thinks in
// the time the frames leave free instead of delaying them. Returns false if the system
// refused.
bool lowerCurrentThreadPriority();

} // namespace verda
