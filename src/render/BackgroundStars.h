#pragma once

#include "render/Starfield.h"
#include "render/VBO.h"

#include <vector>

namespace verda {

class AnimationClocks;
class ShaderLibrary;
class WorldView;

// The twinkling stars behind every chapter: scattered for each level (and once at start-up),
// kept across new sizes and contexts, drawn in one draw.
class BackgroundStars {
public:
    BackgroundStars(ShaderLibrary& programs, const WorldView& view, const AnimationClocks& clocks)
        : programs(programs), view(view), clocks(clocks)
    {
    }

    // Replaces the stars with count new ones for the view's aspect, from the game's random
    // sequence.
    void scatter(int count);
    // Uploads the stars for a new context or size. The stars scattered so far (at start-up, or
    // the level's) stay, so that neither the picture nor the game's random sequence changes;
    // the first set-up scatters a hundred.
    void setUp();
    // Adds the stars to the bound target; blending is off after it.
    void draw() const;

private:
    void upload();

    ShaderLibrary& programs;
    const WorldView& view;
    const AnimationClocks& clocks;
    std::vector<StarRecord> stars;
    float scatteredAspect = 0.0f;
    VBOVertex starVbo;
};

} // namespace verda
