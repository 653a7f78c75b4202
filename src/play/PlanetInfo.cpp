/*
 * Turns a planet's trees into shares of its capacity that, with the free room, add up to 1, and
 * writes the short number texts that go with them.
 */
#include "play/PlanetInfo.h"

#include "world/Planet.h"
#include "world/Tree.h"

#include <algorithm>
#include <cstdio>

namespace verda {

void PlanetInfo::read(const Planet& planet)
{
    treeShares.clear();
    float held = 0.0f;
    for (const Tree* tree : planet.trees) {
        // A planet without capacity gives shares of 0 instead of dividing by zero.
        const float share = planet.capacity > 0.0f ? std::max(tree->size, 0.0f) / planet.capacity : 0.0f;
        treeShares.push_back({tree, share});
        held += share;
    }
    // Shares of 0.75 and 0.5 make 1.25 and are scaled to 0.6 and 0.4, which leaves no free room.
    if (held > 1.0f) {
        for (Share& entry : treeShares)
            entry.share /= held;
        held = 1.0f;
    }
    free = 1.0f - held;
}

void PlanetInfo::formatSize(float size, std::string& text)
{
    char buffer[16];
    // The limit is 9.95 because one decimal would round from there to 10.0: 9.94 gives 9.9, 9.96
    // gives 10.
    std::snprintf(buffer, sizeof buffer, size < 9.95f ? "%.1f" : "%.0f", static_cast<double>(std::max(size, 0.0f)));
    text.assign(buffer);
}

void PlanetInfo::formatRichness(float rich, std::string& text)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(rich));
    // Two decimals at most, without the zeros a shorter factor does not need.
    std::size_t end = std::char_traits<char>::length(buffer);
    // The point stops the loop, so 10.00 becomes 10 and keeps its own zero; 1.40 becomes 1.4.
    while (end > 0 && buffer[end - 1] == '0')
        --end;
    if (end > 0 && buffer[end - 1] == '.')
        --end;
    buffer[end] = '\0';
    text.assign(buffer);
    // Compared after rounding, so 1.004 counts as 1 as well.
    if (text == "1") {
        text.clear();
        return;
    }
    text.insert(0, "\xC3\x97"); // the multiplication sign
}

} // namespace verda
