#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace verda {

// What the two threads of a split root tell each other while they search: the best (root
// move, answering race) pair each has taken so far, as the pair's place in the root's order
// and its value. The other thread's best only makes a search prune more; why that cannot
// change the decision is told in SharedRoot.cpp.
class RootBests {
public:
    // Before a root: neither thread has taken a pair.
    void clear()
    {
        taken[0].store(None, std::memory_order_relaxed);
        taken[1].store(None, std::memory_order_relaxed);
    }

    // Thread `self` (0 or 1) has taken the pair at `place` with `value`, its best so far.
    void take(int self, uint32_t place, float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        taken[self].store(uint64_t{place} << 32 | bits, std::memory_order_relaxed);
    }

    // The bound thread `self` asks the pair at `place` with, its own best being `own`: the
    // other thread's best when that is higher, one step lower when it belongs to a later pair.
    // A tie goes to the earlier pair, so this one must come back exact when it only equals
    // a later pair's value.
    float boundFor(int self, uint32_t place, float own) const
    {
        const uint64_t other = taken[1 - self].load(std::memory_order_relaxed);
        if (other == None)
            return own;
        const uint32_t bits = static_cast<uint32_t>(other);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (static_cast<uint32_t>(other >> 32) > place)
            value = std::nextafter(value, -std::numeric_limits<float>::infinity());
        return std::max(own, value);
    }

private:
    static constexpr uint64_t None = ~uint64_t{0};
    std::atomic<uint64_t> taken[2] = {None, None};
};

} // namespace verda
