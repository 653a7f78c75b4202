#pragma once

#include <string>
#include <vector>

namespace verda {

class Planet;
class Tree;

// What a planet's room holds, as its ring shows it: each tree's share of the planet's capacity
// (its size, which counts its outgoing links, over the capacity), in planting order, and the
// room no tree holds. Trees that hold more than the room between them (for a step, before the
// planet shares it out) are shown as sharing all of it.
class PlanetInfo {
public:
    struct Share {
        const Tree* tree;
        float share;
    };

    // Reads a planet, keeping the list's room for the next one.
    void read(const Planet& planet);

    const std::vector<Share>& shares() const { return treeShares; }
    float freeRoom() const { return free; }

    // A tree's size as the ring's label shows it: one decimal under 10, whole above.
    static void formatSize(float size, std::string& text);
    // A planet's richness as a factor, "×1.4"; empty for 1, which is not shown.
    static void formatRichness(float rich, std::string& text);

private:
    std::vector<Share> treeShares;
    float free = 1.0f;
};

} // namespace verda
