/*
 * Polls a condition against a deadline on the steady clock, which changes to the system time do
 * not move.
 */
#include "Waiting.h"

#include <chrono>
#include <thread>

namespace verda::test {

bool waitUntil(const std::function<bool()>& condition, int milliseconds, int pollMilliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        // Read before asking, so a wait is given up only after an answer obtained past the
        // deadline.
        const bool late = std::chrono::steady_clock::now() >= deadline;
        if (condition())
            return true;
        if (late)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMilliseconds));
    }
}

} // namespace verda::test
