#include "ui/ResultsPanel.h"

#include "core/GameTimeText.h"
#include "render/ControlDrawing.h"
#include "render/Render.h"

#include <algorithm>

namespace verda {

namespace {

constexpr float TextSize = 0.085f;
constexpr float AxisLabelSize = 0.05f;
// Half the gap between the time and the best time, on either side of the centre.
constexpr float TimesGap = 0.05f;
constexpr Color TimeColour{1.0f, 0.5f, 0.1f, 1.0f};
constexpr Color BestColour{0.75f, 0.5f, 0.1f, 1.0f};
constexpr Color NewBestColour{1.0f, 0.85f, 0.2f, 1.0f};
constexpr Color AxisColour{0.75f, 0.5f, 0.1f, 0.6f};
// Line widths in view units (a 720-pixel screen shows one as 1.8, 2.9 and 3.6 pixels) and
// how bright the other races' lines are beside the player's.
constexpr float AxisWidth = 0.005f;
constexpr float RaceWidth = 0.008f;
constexpr float PlayerWidth = 0.01f;
constexpr float OtherRaceBrightness = 0.6f;
// Room above the largest size, so that the highest line does not run along the top.
constexpr float Headroom = 1.08f;

} // namespace

void ResultsPanel::show(const LevelResults& results)
{
    timeLine = "TIME " + formatGameTime(results.gameMilliseconds);
    newBest = results.newBest;
    if (newBest)
        bestLine = "NEW BEST";
    else if (results.bestMilliseconds > 0)
        bestLine = "BEST " + formatGameTime(results.bestMilliseconds);
    else
        bestLine = "NO BEST TIME YET";
    // The axis's end shows whole seconds, as the samples are.
    const std::string end = formatGameTime(results.gameMilliseconds);
    endLabel = end.substr(0, end.size() - 2);
    lines.clear();
    lines.push_back({lineStrip({ChartOrigin + Vec2{0.0f, ChartSize.y}, ChartOrigin, ChartOrigin + Vec2{ChartSize.x, 0.0f}},
                               AxisWidth),
                     AxisColour});
    if (results.story)
        chartStory(*results.story);
}

void ResultsPanel::chartStory(const LevelStory& story)
{
    const std::vector<uint32_t>& times = story.times();
    if (times.size() < 2 || times.back() == 0)
        return;
    float largest = 0.0f;
    for (const LevelStory::Line& line : story.lines())
        for (float size : line.sizes)
            largest = std::max(largest, size);
    const float xScale = ChartSize.x / static_cast<float>(times.back());
    const float yScale = largest > 0.0f ? ChartSize.y / (largest * Headroom) : 0.0f;
    const std::vector<LevelStory::Line>& races = story.lines();
    const auto chart = [&](std::size_t r) {
        const LevelStory::Line& race = races[r];
        std::vector<Vec2> points;
        points.reserve(times.size());
        for (std::size_t i = 0; i < times.size() && i < race.sizes.size(); ++i)
            points.push_back(ChartOrigin + Vec2{static_cast<float>(times[i]) * xScale, race.sizes[i] * yScale});
        const bool player = r == 0;
        const float brightness = player ? 1.0f : OtherRaceBrightness;
        lines.push_back({lineStrip(points, player ? PlayerWidth : RaceWidth),
                         {race.colour[0] * brightness, race.colour[1] * brightness, race.colour[2] * brightness, 1.0f}});
    };
    // The player's race is the level's first; its line goes last, over the others.
    for (std::size_t r = 1; r < races.size(); ++r)
        chart(r);
    if (!races.empty())
        chart(0);
}

void ResultsPanel::draw(Render& renderer, const Mat4& projection, float alpha) const
{
    if (!renderer.ready())
        return;
    drawChartLines(renderer, projection, lines, alpha);
    const Font& font = renderer.textFont();
    const auto faded = [alpha](const Color& colour) { return Color{colour[0], colour[1], colour[2], colour[3] * alpha}; };
    drawText(renderer, projection, font, timeLine, {-TimesGap - font.measure(timeLine) * TextSize, TimesBaseline},
             TextSize, faded(TimeColour));
    drawText(renderer, projection, font, bestLine, {TimesGap, TimesBaseline}, TextSize,
             faded(newBest ? NewBestColour : BestColour));
    const float labelBaseline = ChartOrigin.y - 1.4f * AxisLabelSize;
    drawText(renderer, projection, font, "0:00", {ChartOrigin.x, labelBaseline}, AxisLabelSize, faded(AxisColour));
    drawText(renderer, projection, font, endLabel,
             {ChartOrigin.x + ChartSize.x - font.measure(endLabel) * AxisLabelSize, labelBaseline}, AxisLabelSize,
             faded(AxisColour));
}

} // namespace verda
