#pragma once

#include <functional>

namespace verda::test {

// Asks a condition again every pollMilliseconds until it holds or the time is up; true when it
// held. The condition is asked at least once, and once more when the time is up.
bool waitUntil(const std::function<bool()>& condition, int milliseconds, int pollMilliseconds);

} // namespace verda::test
