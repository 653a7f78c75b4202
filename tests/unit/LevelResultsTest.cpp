// What the results screen shows of a level that ended: its story (every race's total tree
// size each game second), its game time, the best winning time, and the chart of the story.
#include "WorldChapterFixture.h"

#include "core/GameTimeText.h"
#include "services/BestTimes.h"
#include "services/Settings.h"
#include "ui/ResultsPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace verda {
namespace {

float totalSize(const Race* race)
{
    float total = 0.0f;
    for (const Tree* tree : race->trees)
        total += tree->size;
    return total;
}

class LevelResultsTest : public WorldChapterFixture {
protected:
    void SetUp() override
    {
        WorldChapterFixture::SetUp();
        world.useSettings(&progress);
        world.useBestTimes(&bestTimes);
        world.setLevelSource([this](const std::string& entry, std::string& text) {
            text = fixture("duel.level");
            return entry == "assets/levels/level.6";
        });
    }

    // The duel played to its end with the rival sitting still: the player's link goes through
    // the wormhole after `waitFrames` frames and squeezes the rival out. Returns the race
    // totals after every whole game second, and the game time it ended at.
    std::vector<std::vector<float>> playDuel(int waitFrames, int factor, uint32_t& endedAt)
    {
        startOver(world.ai());
        EXPECT_TRUE(world.startLevel(6));
        world.ai().suspend();
        while (world.speed().factor() != factor)
            world.speed().cycle();
        std::vector<std::vector<float>> seconds{{totalSize(races[0]), totalSize(races[1])}};
        uint32_t gameTime = 0;
        for (int frame = 0; world.state() == WorldPlaying && frame < 20000; ++frame) {
            if (frame == waitFrames)
                planets[0]->trees.at(0)->startLink(planets[1]);
            world.update(20);
            gameTime += 20u * static_cast<uint32_t>(factor);
            if (gameTime % 1000 == 0)
                seconds.push_back({totalSize(races[0]), totalSize(races[1])});
        }
        EXPECT_EQ(world.state(), WorldWon);
        endedAt = gameTime;
        return seconds;
    }

    Settings progress{std::string()};
    BestTimes bestTimes{std::string()};
};

TEST_F(LevelResultsTest, StorySamplesEveryRaceEachGameSecondAndAtTheEnd)
{
    uint32_t endedAt = 0;
    const std::vector<std::vector<float>> seconds = playDuel(0, 1, endedAt);
    const LevelStory& story = *world.results().story;
    ASSERT_EQ(story.lines().size(), 2u);
    EXPECT_EQ(story.lines()[0].colour, races[0]->color);
    EXPECT_EQ(story.lines()[1].colour, races[1]->color);
    ASSERT_GT(endedAt % 1000, 0u) << "the end falls between two seconds";
    ASSERT_EQ(story.times().size(), seconds.size() + 1);
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        EXPECT_EQ(story.times()[i], 1000u * i);
        EXPECT_EQ(story.lines()[0].sizes[i], seconds[i][0]) << "second " << i;
        EXPECT_EQ(story.lines()[1].sizes[i], seconds[i][1]) << "second " << i;
    }
    EXPECT_EQ(story.times().back(), endedAt);
    EXPECT_EQ(story.lines()[0].sizes.back(), totalSize(races[0]));
    EXPECT_EQ(story.lines()[1].sizes.back(), 0.0f) << "the rival's line ends with its last tree gone";
    EXPECT_GT(story.lines()[0].sizes.back(), story.lines()[0].sizes.front()) << "the winner grew";

    // Fast-forward plays the same level to the same end in game time, told in the round of
    // the frame it comes in, and tells the same story.
    const std::vector<uint32_t> times = story.times();
    const std::vector<float> playerSizes = story.lines()[0].sizes;
    uint32_t fastEnd = 0;
    playDuel(0, 4, fastEnd);
    EXPECT_EQ(world.results().gameMilliseconds, endedAt);
    EXPECT_GE(fastEnd, endedAt);
    EXPECT_LT(fastEnd, endedAt + 80);
    EXPECT_EQ(world.results().story->times(), times);
    EXPECT_EQ(world.results().story->lines()[0].sizes, playerSizes);
}

TEST_F(LevelResultsTest, AWinShowsItsTimeAndTheBestTimeAndAChartOfEveryRace)
{
    uint32_t first = 0;
    playDuel(50, 1, first);
    LevelResults results = world.results();
    EXPECT_TRUE(results.won);
    EXPECT_EQ(results.gameMilliseconds, first);
    EXPECT_TRUE(results.newBest);
    EXPECT_EQ(bestTimes.best(6), first);

    ResultsPanel panel;
    panel.show(results);
    EXPECT_EQ(panel.timeText(), "TIME " + formatGameTime(first));
    EXPECT_EQ(panel.bestText(), "NEW BEST");
    // The axes, the rival's line, and the player's on top in the race's full colour.
    const std::vector<ChartLine>& lines = panel.chartLines();
    ASSERT_EQ(lines.size(), 3u);
    const Color player = races[0]->color;
    EXPECT_EQ(lines.back().colour, (Color{player[0], player[1], player[2], 1.0f}));
    for (int c = 0; c < 3; ++c)
        EXPECT_LT(lines[1].colour[c], std::max(races[1]->color[c], 0.01f));
    // Every line spans the chart's frame from the start to the end of the level.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<float>& strip = lines[i].strip;
        float left = 10.0f, right = -10.0f, bottom = 10.0f, top = -10.0f;
        for (std::size_t v = 0; v < strip.size(); v += 2) {
            left = std::min(left, strip[v]);
            right = std::max(right, strip[v]);
            bottom = std::min(bottom, strip[v + 1]);
            top = std::max(top, strip[v + 1]);
        }
        EXPECT_NEAR(left, ResultsPanel::ChartOrigin.x, 0.02f) << "line " << i;
        EXPECT_NEAR(right, ResultsPanel::ChartOrigin.x + ResultsPanel::ChartSize.x, 0.02f) << "line " << i;
        EXPECT_GE(bottom, ResultsPanel::ChartOrigin.y - 0.02f) << "line " << i;
        EXPECT_LE(top, ResultsPanel::ChartOrigin.y + ResultsPanel::ChartSize.y) << "line " << i;
    }

    // A slower win keeps the best time, and shows it.
    uint32_t second = 0;
    playDuel(150, 1, second);
    ASSERT_GT(second, first);
    results = world.results();
    EXPECT_FALSE(results.newBest);
    EXPECT_EQ(results.bestMilliseconds, first);
    panel.show(results);
    EXPECT_EQ(panel.timeText(), "TIME " + formatGameTime(second));
    EXPECT_EQ(panel.bestText(), "BEST " + formatGameTime(first));
}

TEST_F(LevelResultsTest, ALossShowsItsTimeAndWhetherTheLevelWasEverWon)
{
    world.setLevelSource([](const std::string&, std::string& text) {
        text = "{ races: [{ grow: 1.0 }, { grow: 1.0 }],"
               "  planets: [{ rich: 0.0, trees: [{ size: 0.0 }] }, { position: [3, 0], trees: [{ race: 1, size: 0.1 }] }] }";
        return true;
    });
    for (uint32_t best : {0u, 73400u}) {
        if (best > 0)
            bestTimes.recordWin(8, best);
        ASSERT_TRUE(world.startLevel(8));
        world.update(20);
        ASSERT_EQ(world.state(), WorldLost);
        const LevelResults& results = world.results();
        EXPECT_FALSE(results.won);
        EXPECT_FALSE(results.newBest);
        EXPECT_EQ(results.gameMilliseconds, 20u);
        EXPECT_EQ(bestTimes.best(8), best) << "a loss is no best time";
        ResultsPanel panel;
        panel.show(results);
        EXPECT_EQ(panel.bestText(), best > 0 ? "BEST 1:13.4" : "NO BEST TIME YET");
    }
}

} // namespace
} // namespace verda
