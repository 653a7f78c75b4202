#pragma once

#include "world/ai/LevelFacts.h"
#include "world/ai/Move.h"
#include "world/ai/MoveChange.h"
#include "world/ai/StepBase.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace verda {

class ModelPlies;

// The model's growth rules, run on the plies of a ModelPlies: production from each tree's
// wood, split between the tree and its links; the links' transfer; the sharing of a full
// planet by weakness; and the links paid for out of what is left. Each ply keeps in its
// StepBase what all the moves from it have in common, so that a move works out only what it
// changes. The step holds the level's facts itself rather than behind a pointer: its inner
// loops read them all the time, and an indirection on each read shows in the search's time.
class ModelStep {
public:
    // The dt of the step that follows every model move, in units of the game's production
    // rate.
    static constexpr float MoveDt = 0.5f;

    explicit ModelStep(LevelFacts facts);

    // The level's facts, which the rest of the player reads through the step.
    const LevelFacts& levelFacts() const { return facts; }

    // Makes room for the steps of plies 0 .. count - 1.
    void reserve(std::size_t count);
    StepBase& base(std::size_t ply) { return bases[ply]; }
    // The ply's entries changed: what was worked out from them is forgotten.
    void forget(std::size_t ply);

    // Pushes a ply with race r's move made from the current one and one step of MoveDt run.
    void apply(ModelPlies& plies, int r, const Move& move);
    // One step of dt's worth of growth on the current ply itself.
    void simulate(ModelPlies& plies, float dt);

    // The production and occupants of the current ply, worked out once for all its moves.
    StepBase& prepare(const ModelPlies& plies, float dt);
    // Race r's move from the current ply, described without changing anything.
    MoveChange describe(const ModelPlies& plies, int r, const Move& move, float dt) const;
    // Adds a planet's inflow to its trees and shares out its capacity; the races of `here`
    // are the only ones that may have a tree there.
    void shareCapacity(std::size_t p, uint64_t here, float* size, const float* inflow) const;
    // The same, taken from the memo when the planet's inputs are the ones it was last shared
    // from; a planet with one race is shared at once, which costs less than the lookup.
    void sharePlanet(SharingMemo& memo, std::size_t p, uint64_t here, float* size, const float* inflow) const;

private:
    // Looks through the current ply for the races that may have a tree on each planet.
    void findOccupants(const ModelPlies& plies, StepBase& base) const;
    // One model step on the current ply, whose entries differ from `base`'s ply only where
    // `change` says.
    void step(ModelPlies& plies, StepBase& base, const MoveChange& change);
    // What the tree of an entry keeps and sends along each link in a step of dt.
    void produce(std::size_t p, std::size_t r, const SimEntry& e, float dt, float& out, float& in) const;

    const LevelFacts facts;
    std::vector<StepBase> bases; // per ply
    // Scratch of a step: what each entry sends and receives, and who may be where.
    std::vector<float> outflow;
    std::vector<float> inflow;
    std::vector<uint64_t> occupants;
    uint64_t serials = 0; // the serial of the last step worked out
};

} // namespace verda
