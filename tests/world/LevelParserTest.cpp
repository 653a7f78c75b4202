/*
 * Feeds short level texts to simulation.loadLevelText and checks whether each loads and what it
 * leaves in the world. A table of texts with expected outcomes drives one parameterised test, and
 * the remaining tests each load their own text and then read the shared lists, such as planets,
 * races and worms, or the simulation's start view. A load replaces the objects of the load before
 * it, so a test may load several times in a row, but pointers into those lists must be fetched
 * again after each load.
 */
#include "WorldFixture.h"

#include "data/LevelParser.h"

#include <cmath>
#include <string>
#include <vector>

namespace verda {
namespace {

class LevelParserTest : public WorldFixture {};

// One row of the table below. The text is a whole level file, and a row with loads set to false
// expects the load as a whole to be refused, not just the faulty object.
struct LoadCase {
    // Also becomes the test's name, so two rows may not differ in punctuation or spaces alone:
    // GoogleTest needs unique names within a suite.
    const char* what;
    const char* text;
    bool loads;
};

// Whether a level file loads at all: everything a level file may not do fails the whole
// level, never the game.
const LoadCase LoadCases[] = {
    {"minimal level", "{ races: [{ grow: 1.0 }], planets: [{ position: [0, 0] }] }", true},
    {"integers for float keys", "{ planets: [{ position: [1, 2], radius: 1, rich: 2 }], scale: 1 }", true},
    {"five colour numbers", "{ races: [{ color: [0.1, 0.2, 0.3, 0.4, 0.5] }] }", false},
    {"four colour numbers", "{ races: [{ color: [0.1, 0.2, 0.3, 0.4] }] }", true},
    {"unknown planet key", "{ planets: [{ position: [0, 0], mass: 3 }] }", false},
    {"unknown race key", "{ races: [{ speed: 1.0 }] }", false},
    {"unknown root key", "{ gravity: 1.0 }", false},
    {"unknown array name", "{ moons: [] }", false},
    {"object outside every array", "{ planet: { radius: 1.0 } }", false},
    {"number straight in an object array", "{ planets: [1.0] }", false},
    {"number straight in the worm array", "{ worms: [1.0, 2.0] }", false},
    {"object inside a number array", "{ planets: [{ position: [{ x: 1 }] }] }", false},
    {"empty object", "{ races: [{}] }", false},
    {"third position number", "{ planets: [{ position: [1, 2, 3] }] }", false},
    {"third camera number", "{ position: [1, 2, 3] }", false},
    {"third worm coordinate", "{ worms: [{ x: 1, y: 2, z: 3 }] }", false},
    {"third direction number", "{ planets: [{ trees: [{ dir: [1, 0, 0] }] }] }", false},
    {"fifth forestar number", "{ forestar: [1, 1, 1, 1, 1] }", false},
    {"string for a number", "{ planets: [{ radius: '1.0' }] }", false},
    {"boolean for a number", "{ planets: [{ rich: true }] }", false},
    {"whole decimal for an integer key", "{ races: [{ grow: 1.0 }], planets: [{ trees: [{ race: 0.0 }] }] }", true},
    {"fractional decimal for an integer key", "{ planets: [{ trees: [{ race: 0.5 }] }] }", false},
    {"number too large for a float", "{ planets: [{ radius: 1.0e99 }] }", false},
    {"not a number", "{ planets: [{ radius: nan. }] }", false},
    // Numbers a float holds but no level means: their squares and sums lose all sense.
    {"a position far beyond any level", "{ planets: [{ position: [3.0e38, 0] }] }", false},
    {"a radius far beyond any level", "{ planets: [{ radius: 3.0e38 }] }", false},
    {"a growth far beyond any race", "{ races: [{ grow: -3.0e38 }] }", false},
    {"a camera far away", "{ position: [0, -100000] }", false},
    {"numbers as large as a level may have", "{ planets: [{ position: [10000, -10000], radius: 10000 }] }", true},
    {"zero strength", "{ races: [{ strength: 0.0 }] }", false},
    {"negative strength", "{ races: [{ strength: -2.0 }] }", false},
    {"links that grow backward", "{ races: [{ linkGrow: -1.0 }] }", false},
    {"enormous worm", "{ worms: [{ length: 1000000000 }] }", false},
    {"long worm", "{ worms: [{ length: 60 }] }", true},
    {"enormous starfield", "{ starfield: 2000000000 }", false},
    {"negative starfield", "{ starfield: -5 }", false},
    {"target in an exit, id in an entrance",
     "{ wormholes: [{ id: 4 }], wormholeouts: [{ target: 4, position: [3, 0] }] }", true},
    {"planet keys accepted by a star", "{ stars: [{ rich: 2.0, id: 3, trees: [] }] }", true},
    {"CRLF line endings",
     "{\r\n\traces: [{ grow: 1.0 }],\r\n\tplanets: [{ position: [0, 0],\r\n\t\ttrees: [{ size: 0.1 }] }]\r\n}\r\n", true},
};

// The fixture already brings its own test base, so the parameter comes in through
// WithParamInterface, which adds GetParam without a second one.
class LevelLoadTest : public LevelParserTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LevelLoadTest, LoadsOrFails)
{
    EXPECT_EQ(simulation.loadLevelText(GetParam().text), GetParam().loads) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Files, LevelLoadTest, ::testing::ValuesIn(LoadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) {
                             std::string name;
                             // GoogleTest names allow only letters, digits and underscores, so
                             // "four colour numbers" becomes four_colour_numbers. The cast matters
                             // because isalnum is undefined for a negative char.
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST_F(LevelParserTest, TooManyObjectsFail)
{
    std::string text = "{ stars: [";
    // The loop runs up to and including MaxObjects, which writes MaxObjects + 1 stars, and the
    // closing line adds one more. The text is therefore two objects over the limit, and valid in
    // every other way.
    for (int i = 0; i <= LevelParser::MaxObjects; ++i)
        text += "{ radius: 0.1 },";
    text += "{ radius: 0.1 }] }";
    EXPECT_FALSE(simulation.loadLevelText(text.c_str()));
}

struct TreeSizeCase {
    // A fragment spliced into the planet's trees array, not a level of its own.
    const char* sizes;
    // Sizes in the order the trees are written. Slots past count are padding and are not compared.
    float expected[3];
    int count;
};

// Start trees fill at most their planet together; smaller sums stand as written.
TEST_F(LevelParserTest, StartTreeSizesAreNormalised)
{
    // A planet of radius 0.5 holds 25 here, and written sizes are shares of that: 0.2 gives 5 and
    // 0.3 gives 7.5. Three trees of 0.5 ask for 1.5 planets, so each is scaled down to a third, 25
    // / 3. A single tree of 2.0 is cut to the full 25.
    const TreeSizeCase cases[] = {
        {"{ size: 0.5 }, { size: 0.5 }, { size: 0.5 }", {25.0f / 3, 25.0f / 3, 25.0f / 3}, 3},
        {"{ size: 0.2 }, { size: 0.3 }", {5.0f, 7.5f, 0.0f}, 2},
        {"{ size: 2.0 }", {25.0f, 0.0f, 0.0f}, 1},
    };
    for (const TreeSizeCase& c : cases) {
        const std::string text = std::string("{ races: [{ grow: 1.0 }], planets: [{ radius: 0.5, trees: [") + c.sizes + "] }] }";
        ASSERT_TRUE(simulation.loadLevelText(text.c_str())) << text;
        ASSERT_EQ(planets.size(), 1u);
        ASSERT_EQ(static_cast<int>(planets[0]->trees.size()), c.count) << c.sizes;
        for (int i = 0; i < c.count; ++i) {
            // A planted tree ends up slightly larger than its share, so the size must lie above
            // the expected value, by no more than about 0.01.
            EXPECT_GT(planets[0]->trees[i]->size, c.expected[i]) << c.sizes;
            EXPECT_LE(planets[0]->trees[i]->size, c.expected[i] + 0.0101f) << c.sizes;
        }
    }
}

TEST_F(LevelParserTest, TreesOfUnlistedRacesAreSkipped)
{
    // The race is listed after the planet that names it, so the tree is dropped although the race
    // exists in the end. The level still loads.
    ASSERT_TRUE(simulation.loadLevelText("{ planets: [{ trees: [{ race: 0, size: 0.1 }] }],"
                                    "  races: [{ grow: 1.0 }],"
                                    "  stars: [],"
                                    "  blackholes: [{ position: [3, 0] }] }"));
    ASSERT_EQ(planets.size(), 1u);
    EXPECT_TRUE(planets[0]->trees.empty());
    EXPECT_EQ(races.size(), 1u);
    // With one race listed, 0 is the only valid index. Both 1 and -1 lose their tree without
    // failing the load.
    ASSERT_TRUE(simulation.loadLevelText("{ races: [{ grow: 1.0 }], planets: [{ trees: [{ race: 1, size: 0.1 },"
                                    "{ race: -1, size: 0.1 }, { race: 0, size: 0.1 }] }] }"));
    ASSERT_EQ(planets[0]->trees.size(), 1u);
    EXPECT_EQ(planets[0]->trees[0]->race, races[0]);
}

TEST_F(LevelParserTest, LevelWideValuesAreClampedIntoRange)
{
    // Zoom is held between 0.1 and 2, and the camera inside the bounds of the objects, rims
    // included. A planet at x 2.5 with the default radius 0.5 spans 2 to 3, so an unset camera
    // moves from 0 to 2, and one at 100 stops at 3. A coordinate already inside, such as y -0.25,
    // is left alone.
    struct Case {
        const char* text;
        float zoom;
        Vec2 camera;
    } cases[] = {
        {"{ scale: 5, planets: [{ position: [2.5, 0] }] }", 2.0f, {2.0f, 0.0f}},
        {"{ scale: 0.01, planets: [{ position: [2.5, 0] }] }", 0.1f, {2.0f, 0.0f}},
        {"{ position: [100, 0], planets: [{ position: [2.5, 0] }, { position: [-1, 1] }] }", 0.5f, {3.0f, 0.0f}},
        {"{ position: [-100, -0.25], planets: [{ position: [2.5, 0] }, { position: [-1, 1] }] }", 0.5f, {-1.5f, -0.25f}},
        // Without objects the bounds stay empty and the clamp ends at their far corner.
        {"{ position: [1, 1] }", 0.5f, {-1000000.0f, -1000000.0f}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(simulation.loadLevelText(c.text)) << c.text;
        EXPECT_FLOAT_EQ(simulation.startView().zoom, c.zoom) << c.text;
        EXPECT_FLOAT_EQ(simulation.startView().camera.x, c.camera.x) << c.text;
        EXPECT_FLOAT_EQ(simulation.startView().camera.y, c.camera.y) << c.text;
    }
}

TEST_F(LevelParserTest, LevelWideValuesApplyEvenWhenTheFileFails)
{
    // The unknown key comes after scale and rotate in the text, so both have been read by the time
    // the load fails.
    EXPECT_FALSE(simulation.loadLevelText("{ scale: 1.5, rotate: 0.25, planets: [{ mass: 1 }] }"));
    EXPECT_FLOAT_EQ(simulation.startView().zoom, 1.5f);
    EXPECT_FLOAT_EQ(simulation.startView().rotationSpeed, 0.25f);
}

TEST_F(LevelParserTest, ShortNumberArraysKeepTheirDefaults)
{
    ASSERT_TRUE(simulation.loadLevelText("{ races: [{ color: [0.2, 0.4], grow: 2, strength: 4.0, linkGrow: 0.5 }],"
                                    "  stars: [{ color: [0.3] }], forestar: [0.5, 0.6] }"));
    ASSERT_EQ(races.size(), 1u);
    // Numbers left out at the end of an array keep the default of their own slot. For a race's
    // colour that is 1, while the star below falls back to 0.5, 0.1 and 1.
    EXPECT_EQ(races[0]->color, (Color{0.2f, 0.4f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(races[0]->grow, 2.0f);
    // A race stores the reciprocal of the written strength: 4.0 becomes 1 / 4.
    EXPECT_FLOAT_EQ(races[0]->weakness, 0.25f);
    EXPECT_FLOAT_EQ(races[0]->linkGrow, 0.5f);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->color, (Color{0.3f, 0.5f, 0.1f, 1.0f}));
    EXPECT_EQ(simulation.startView().forestar, (std::array<float, 4>{0.5f, 0.6f, 0.0f, 0.0f}));
}

TEST_F(LevelParserTest, WormsTakeLooseCoordinates)
{
    ASSERT_TRUE(simulation.loadLevelText("{ worms: [{ x: 1, y: 2, length: 7 }, { position: [-1, 0.5] }, { length: 2 }] }"));
    ASSERT_EQ(worms.size(), 3u);
    EXPECT_EQ(worms[0]->segments.size(), 7u);
    // The written position is where the last segment lies, whether given as loose x and y or as a
    // position array.
    EXPECT_EQ(worms[0]->segments.back().position, (Vec2{1.0f, 2.0f}));
    // No length is written here, so this is the default of five segments.
    EXPECT_EQ(worms[1]->segments.size(), 5u);
    EXPECT_EQ(worms[1]->segments.back().position, (Vec2{-1.0f, 0.5f}));
    // A length of 2 is raised to the minimum of three segments.
    EXPECT_EQ(worms[2]->segments.size(), 3u);
}

TEST_F(LevelParserTest, IdAndTargetAreOneValue)
{
    // Each pair mixes the two keys: an entrance with id 3 meets an exit with target 3, and an
    // entrance with target 9 meets an exit with id 9.
    ASSERT_TRUE(simulation.loadLevelText("{ wormholes: [{ id: 3 }, { target: 9 }],"
                                    "  wormholeouts: [{ target: 3, position: [4, 0] }, { id: 9, position: [5, 0] }] }"));
    ASSERT_EQ(wormholes.size(), 2u);
    EXPECT_EQ(wormholes[0]->exit, wormholeOuts[0]);
    EXPECT_EQ(wormholes[1]->exit, wormholeOuts[1]);
}

TEST_F(LevelParserTest, TreeWithoutDirectionStandsSomewhereRandom)
{
    const char* text = "{ races: [{ grow: 1.0 }], planets: [{ radius: 1.0, trees: [{ size: 0.1 }] }] }";
    ASSERT_TRUE(simulation.loadLevelText(text));
    // Copied by value, since the next load replaces the planet and its tree.
    const Vec2 first = planets[0]->trees[0]->crown.root->start;
    ASSERT_TRUE(simulation.loadLevelText(text));
    const Vec2 second = planets[0]->trees[0]->crown.root->start;
    EXPECT_NE(first, second);
    // The planet has no position and so sits at the origin, which makes the root's distance from
    // the origin equal to the radius of 1 if it stands on the rim.
    EXPECT_NEAR(length(first), 1.0f, 1e-5f);
    EXPECT_NEAR(length(second), 1.0f, 1e-5f);
}

TEST_F(LevelParserTest, TreeWithZeroDirectionStandsOnTop)
{
    ASSERT_TRUE(simulation.loadLevelText("{ races: [{ grow: 1.0 }], planets: [{ position: [1, 1], trees: [{ size: 0.1, dir: [0, 0] }] }] }"));
    const Tree* tree = planets[0]->trees[0];
    EXPECT_NEAR(tree->crown.root->start.x, 1.0f, 1e-6f);
    // The planet's centre is at y 1 and its default radius is 0.5, so straight up puts the root at
    // 1.5.
    EXPECT_NEAR(tree->crown.root->start.y, 1.5f, 1e-6f);
    EXPECT_GT(tree->size, 2.5f);
}

TEST_F(LevelParserTest, CentralStarIsAnObstacleOutsideTheBounds)
{
    ASSERT_TRUE(simulation.loadLevelText("{ forestar: [1, 0.5, 0.2, 2.0], planets: [{ position: [3, 0] }] }"));
    ASSERT_EQ(planetObjects.size(), 2u);
    // The obstacle is added after the level's own objects, so it is last. It appears in
    // planetObjects but not in planets.
    const PlanetObject* obstacle = planetObjects.back();
    EXPECT_EQ(obstacle->position, (Vec2{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(obstacle->radius, 0.6f);
    EXPECT_EQ(planets.size(), 1u);
    // The left rim of the planet, 3 - 0.5. Had the obstacle been counted, the bounds would reach
    // to -0.6.
    EXPECT_FLOAT_EQ(simulation.levelBounds().minX, 2.5f);

    // Only the fourth number differs from the load above: at 2.0 it gave an obstacle of radius
    // 0.6, at 0.0 there is none.
    ASSERT_TRUE(simulation.loadLevelText("{ forestar: [1, 0.5, 0.2, 0.0], planets: [{ position: [3, 0] }] }"));
    EXPECT_EQ(planetObjects.size(), 1u);
}

// The World chapter takes the view and scatters the background stars when it is told, and those
// stars' random draws must fall between the objects' and the central star's, as the game
// always drew them.
TEST_F(LevelParserTest, StartViewIsToldOnceTheObjectsAreBuiltEvenWhenTheFileFails)
{
    std::vector<int> starfields;
    std::vector<std::size_t> objectsBuilt;
    const Simulation::StartViewTaker take = [&](const LevelStartView& view) {
        starfields.push_back(view.starfield);
        // Read during the call, not after the load, so the count shows how far building had got
        // when the view was handed over.
        objectsBuilt.push_back(planetObjects.size());
    };
    ASSERT_TRUE(simulation.loadLevelText("{ starfield: 250, forestar: [1, 1, 1, 1], planets: [{ position: [3, 0] }] }", take));
    EXPECT_EQ(planetObjects.size(), 2u);
    ASSERT_TRUE(simulation.loadLevelText("{ scale: 0.5 }", take));
    EXPECT_FALSE(simulation.loadLevelText("{ starfield: 7, stars: [{ radius: 0.2 }], planets: [{ mass: 1 }] }", take));
    // Exactly one call per load, including the failed one. The second level names no starfield and
    // gets the default of 100.
    EXPECT_EQ(starfields, (std::vector<int>{250, 100, 7}));
    // The first load reports 1 although it ends with 2 objects, because the central star's
    // obstacle comes after the call. The failed load reports the star built before the faulty
    // planet.
    EXPECT_EQ(objectsBuilt, (std::vector<std::size_t>{1, 0, 1}));
}

} // namespace
} // namespace verda
