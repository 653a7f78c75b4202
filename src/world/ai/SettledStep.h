#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace verda {

// The step that waiting leads to from one model ply, which the last ply's moves only change
// here and there: worked out once for the ply's step, when the last ply first needs it.
struct SettledStep {
    uint64_t serial = 0;               // the serial of the ply's step it was worked out for; 0 for none
    std::vector<std::size_t> linkFrom; // per link of the ply: its source entry
    std::vector<std::size_t> linkTo;   // ... and its target entry
    // Per entry, its links as indices into linkFrom/linkTo, in the ply's order: those it sends
    // wood along (outLinks[outStart[i] .. outStart[i + 1]]) and those that bring it wood.
    // Listed when the first move other than waiting is valued: a cut-off often comes before.
    bool linksIndexed = false;
    std::vector<std::size_t> outStart;
    std::vector<std::size_t> outLinks;
    std::vector<std::size_t> inStart;
    std::vector<std::size_t> inLinks;
    std::vector<std::size_t> inFrom; // per place of inLinks: that link's source entry
    std::vector<float> sent;         // per entry: what it sends, as the move being valued changes it
    std::vector<float> received;     // per entry: inflow once the links have carried
    std::vector<float> shared;       // per entry: size once the planets are shared
    std::vector<float> prefix;       // per planet, scoreWidth races: each race's score over the planets before it
    std::vector<int32_t> positive;   // per race: its entries of positive size
    // The same scores in double, as each race's total size (own) and everyone's (mass):
    // race r's score is close to 2 × own[r] - mass.
    std::vector<double> own;
    double mass = 0.0;
};

} // namespace verda
