#pragma once

#include <cstdint>

namespace verda::test {

// A clock for what reads the time through a plain function (`Game`, `Gestures`): it stands
// where the test puts it, in milliseconds.
struct FakeClock {
    static inline std::uint32_t time = 0;
    static std::uint32_t read() { return time; }
};

// A clock that stands at 0, whatever a test does with FakeClock.
inline std::uint32_t stillClock()
{
    return 0;
}

} // namespace verda::test
