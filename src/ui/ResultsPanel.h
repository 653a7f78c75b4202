#pragma once

#include "core/Mat4.h"
#include "core/Vec2.h"
#include "play/LevelResults.h"
#include "render/ChartDrawing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace verda {

class Render;

// What the level-completed and level-failed screens show of the level that just ended, between
// the title and the buttons: its game time and the level's best winning time on one line, and
// under them the level's story, every race's total tree size over the game time as a line in
// the race's colour, the player's the brightest and on top.
class ResultsPanel {
public:
    // The chart's frame in view units, from its lower left corner, and the time line's
    // baseline.
    static constexpr Vec2 ChartOrigin{-0.45f, -0.66f};
    static constexpr Vec2 ChartSize{0.9f, 0.6f};
    static constexpr float TimesBaseline = 0.04f;

    // Takes what the world kept of the level that ended.
    void show(const LevelResults& results);
    // Onto the overlay's scene under the chapter's projection, faded in by alpha.
    void draw(Render& renderer, const Mat4& projection, float alpha) const;

    const std::string& timeText() const { return timeLine; }
    const std::string& bestText() const { return bestLine; }
    // The chart's lines as drawn: the axes first, the player's line last.
    const std::vector<ChartLine>& chartLines() const { return lines; }

private:
    // The lines of every race's story in the chart's frame.
    void chartStory(const LevelStory& story);

    std::string timeLine;
    std::string bestLine;
    bool newBest = false;
    std::string endLabel;
    std::vector<ChartLine> lines;
};

} // namespace verda
