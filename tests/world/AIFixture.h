#pragma once

#include "WorldFixture.h"

#include "platform/Clock.h"

#include "world/ai/AI.h"
#include "world/ai/AIPlayer.h"
#include "world/PlanetObject.h"

#include <cstdint>
#include <memory>

namespace verda {

// A level built by hand for the computer to play, with a game clock the test moves.
class AIFixture : public WorldFixture {
protected:
    AIFixture()
    {
        clocks.game = [this] { return now; };
        clocks.search = [this] { return searchTime; };
    }

    // A tree of the given size, measured as the planet's update would.
    static Tree* plant(Race* race, Planet* planet, float size, Vec2 dir = {1, 0})
    {
        Tree* tree = createTree(race, planet, size, dir);
        tree->woodSize = tree->wood();
        tree->size = tree->measure();
        return tree;
    }

    // A player of the race over the level as it stands, reading the test's clocks.
    std::unique_ptr<AIPlayer> player(int race, int depth = AIPlayer::DefaultDepth)
    {
        auto made = std::make_unique<AIPlayer>(race, depth);
        made->useClocks(&clocks);
        return made;
    }

    // The current model ply, every value of it, and the links of every ply: what a move and its
    // undo must leave as they were.
    struct ModelState {
        std::size_t ply;
        std::vector<float> entries;
        std::vector<float> links;
        std::vector<std::size_t> linkStarts;
        bool operator==(const ModelState& other) const
        {
            return ply == other.ply && entries == other.entries && links == other.links &&
                   linkStarts == other.linkStarts;
        }
    };
    static ModelState state(const AIPlayer& p)
    {
        ModelState s{p.ply(), {}, {}, p.modelPlies().linkStarts()};
        for (int planet = 0; planet < p.planetCount(); ++planet) {
            for (int race = 0; race < p.raceCount(); ++race) {
                const SimEntry e = p.entry(planet, race);
                s.entries.insert(s.entries.end(), {e.size, e.avail, static_cast<float>(e.links)});
            }
        }
        for (const LinkRecord& r : p.modelPlies().linksOfEveryPly())
            s.links.insert(s.links.end(), {static_cast<float>(r.race), static_cast<float>(r.from),
                                           static_cast<float>(r.to), r.length, r.mature ? 1.0f : 0.0f});
        return s;
    }

    uint32_t now = 1000;
    uint32_t searchTime = 0;
    AIClocks clocks;
};

} // namespace verda
