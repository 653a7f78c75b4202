// The fifty levels the game ships, read from assets/levels as the designers write them: each
// loads in a headless world, gives every race a start, keeps its objects apart and on screen,
// pairs its wormholes, and the tutorial level has what the tutorial's hints point at.
#include "FileContents.h"
#include "WorldFixture.h"

#include "data/LevelParser.h"
#include "services/AssetArchive.h"
#include "services/Settings.h"
#include "world/Branches.h"
#include "world/PlanetObject.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace verda {
namespace {

constexpr int ShippedLevels = Settings::LevelCount;
// The screen shape the levels are laid out for: at it a level fills the view.
constexpr float WideAspect = 16.0f / 9.0f;
// How far inside the screen's edge every object keeps at the start, in view units (the
// screen is 2 high): a planet does not sit flush against the edge of any screen.
constexpr float EdgeInView = 0.05f;

struct ScreenShape {
    const char* name;
    float aspect; // width / height
};
const ScreenShape ScreenShapes[] = {{"4:3", 4.0f / 3.0f}, {"16:10", 16.0f / 10.0f}, {"16:9", 16.0f / 9.0f},
                                    {"21:9", 64.0f / 27.0f}};

std::string levelFolder()
{
    return std::string(VERDA_FIXTURES) + "/../../assets/levels/";
}

// The text of level n as written in the source tree; empty when there is no such file.
std::string levelText(int n)
{
    return test::readFile(levelFolder() + "level." + std::to_string(n));
}

int occurrences(const std::string& text, const std::string& word)
{
    int count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

int treeCount()
{
    int count = 0;
    for (const Planet* planet : planets)
        count += static_cast<int>(planet->trees.size());
    return count;
}

// The gap between two objects' rims; negative when they overlap.
float gapBetween(const PlanetObject* a, const PlanetObject* b)
{
    return length(a->position - b->position) - a->radius - b->radius;
}

// Distance from point p to the stretch from a to b.
float distanceToStretch(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 ab = b - a;
    const float t = std::min(std::max(dot(p - a, ab) / lengthSquared(ab), 0.0f), 1.0f);
    return length(p - (a + ab * t));
}

// Distance between two colours in RGB.
float colourDistance(const Color& a, const Color& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

class LevelSetTest : public WorldFixture {
protected:
    // Loads shipped level n into the world, as the game would after reading its file; the
    // random sequence first moves on by `drawn` values, as other play before the level does.
    void load(int n, int drawn = 0)
    {
        const std::string text = levelText(n);
        ASSERT_FALSE(text.empty()) << "level." << n << " is missing";
        resetRand();
        for (int i = 0; i < drawn; ++i)
            rand();
        ASSERT_TRUE(simulation.loadLevelText(text.c_str())) << "level." << n << " does not load";
    }
};

TEST_F(LevelSetTest, EveryLevelLoadsWithThePlayerAndRivalsOnTheBoard)
{
    for (int n = 0; n < ShippedLevels; ++n) {
        SCOPED_TRACE("level." + std::to_string(n));
        ASSERT_NO_FATAL_FAILURE(load(n));
        ASSERT_GE(races.size(), 2u) << "a level needs the player and at least one rival";
        ASSERT_NE(simulation.player(), nullptr);
        // A race without a start tree is beaten before the level begins.
        for (const Race* race : races)
            EXPECT_FALSE(race->trees.empty()) << "race " << race->index << " has no start tree";
        // A tree naming a race not yet listed above its planet is silently left out.
        EXPECT_EQ(treeCount(), occurrences(levelText(n), "race:")) << "a start tree was not planted";
        for (const PlanetObject* object : planetObjects) {
            EXPECT_TRUE(std::isfinite(object->position.x) && std::isfinite(object->position.y));
            EXPECT_LE(std::fabs(object->position.x), 8.0f) << "an object far off to the side";
            EXPECT_LE(std::fabs(object->position.y), 5.0f) << "an object far above or below";
            EXPECT_GE(object->radius, 0.15f);
            EXPECT_LE(object->radius, 1.5f);
        }
        for (const Planet* planet : planets)
            EXPECT_GT(planet->rich, 0.0f) << "a planet where nothing can grow";
        for (const Race* race : races) {
            EXPECT_GT(race->grow, 0.0f);
            EXPECT_GT(race->linkGrow, 0.0f);
        }
        EXPECT_GE(simulation.startView().starfield, 20);
        EXPECT_LE(simulation.startView().starfield, 600);
    }
    EXPECT_TRUE(levelText(ShippedLevels).empty()) << "the game has exactly fifty levels";
}

// Read from the description, before the pairing of a load, which silently drops an entrance
// with no exit.
TEST_F(LevelSetTest, EveryWormholeLeadsToAnExitAndEveryExitIsReached)
{
    using Kind = LevelDescription::Kind;
    int levelsWithWormholes = 0;
    for (int n = 0; n < ShippedLevels; ++n) {
        SCOPED_TRACE("level." + std::to_string(n));
        LevelDescription level;
        ASSERT_TRUE(LevelParser(level).parse(levelText(n).c_str()));
        const auto ofKind = [&level](Kind kind) {
            std::vector<const LevelDescription::Object*> found;
            for (const LevelDescription::Object& object : level.objects)
                if (object.kind == kind)
                    found.push_back(&object);
            return found;
        };
        const auto entrances = ofKind(Kind::Wormhole);
        const auto exits = ofKind(Kind::WormholeOut);
        levelsWithWormholes += entrances.empty() ? 0 : 1;
        for (const LevelDescription::Object* entrance : entrances) {
            const auto exit = std::find_if(exits.begin(), exits.end(),
                                           [entrance](const auto* out) { return out->id == entrance->id; });
            ASSERT_NE(exit, exits.end()) << "no exit with id " << entrance->id;
            EXPECT_GT(length((*exit)->position - entrance->position), 1.5f) << "a wormhole that leads next door";
        }
        for (const LevelDescription::Object* exit : exits)
            EXPECT_TRUE(std::any_of(entrances.begin(), entrances.end(),
                                    [exit](const auto* entrance) { return entrance->id == exit->id; }))
                << "nothing leads to exit " << exit->id;
    }
    EXPECT_GT(levelsWithWormholes, 0);
}

TEST_F(LevelSetTest, ObjectsKeepClearOfEachOther)
{
    for (int n = 0; n < ShippedLevels; ++n) {
        SCOPED_TRACE("level." + std::to_string(n));
        ASSERT_NO_FATAL_FAILURE(load(n));
        // The central star's obstacle is in the list too, so nothing sits in its core.
        for (std::size_t i = 0; i < planetObjects.size(); ++i)
            for (std::size_t j = i + 1; j < planetObjects.size(); ++j)
                EXPECT_GE(gapBetween(planetObjects[i], planetObjects[j]), 0.2f)
                    << "objects at (" << planetObjects[i]->position.x << ", " << planetObjects[i]->position.y << ") and ("
                    << planetObjects[j]->position.x << ", " << planetObjects[j]->position.y << ")";
        // A worm keeps 1.5 radii from every object; one that starts closer starts in a wall.
        for (const Worm* worm : worms)
            for (const PlanetObject* object : planetObjects)
                EXPECT_GT(length(worm->segments[0].position - object->position), object->radius * 1.5f)
                    << "a worm starts against the object at (" << object->position.x << ", " << object->position.y << ")";
    }
}

// On every screen shape from 4:3 to 21:9 the start view shows every object whole, a little
// inside the edge, and on a 16:9 screen the level fills the view instead of sitting small in
// its middle. The start view is not yet turned; a turning level turns about the world's
// origin, so its view must hold the whole circle it sweeps.
TEST_F(LevelSetTest, StartViewFramesTheWholeLevelOnEveryScreenShape)
{
    for (int n = 0; n < ShippedLevels; ++n) {
        SCOPED_TRACE("level." + std::to_string(n));
        ASSERT_NO_FATAL_FAILURE(load(n));
        const Vec2 camera = simulation.startView().camera;
        const bool turning = simulation.startView().rotationSpeed != 0.0f;
        if (turning) {
            EXPECT_LT(length(camera), 0.05f) << "a turning level is seen from off its centre";
            EXPECT_LE(std::fabs(simulation.startView().rotationSpeed), 0.05f) << "the view turns too fast to play";
        }
        // The clear edge is kept in view units, so it is the same share of every screen.
        const float edge = EdgeInView / simulation.startView().zoom;
        for (const ScreenShape& shape : ScreenShapes) {
            SCOPED_TRACE(shape.name);
            const float halfHeight = 1.0f / simulation.startView().zoom;
            const float halfWidth = shape.aspect / simulation.startView().zoom;
            for (const PlanetObject* object : planetObjects) {
                const Vec2 at = object->position;
                if (turning) {
                    EXPECT_LE(length(at) + object->radius + edge, std::min(halfWidth, halfHeight))
                        << "(" << at.x << ", " << at.y << ") leaves the view as it turns";
                } else {
                    EXPECT_LE(std::fabs(at.x - camera.x) + object->radius + edge, halfWidth)
                        << "(" << at.x << ", " << at.y << ") is cut at the side";
                    EXPECT_LE(std::fabs(at.y - camera.y) + object->radius + edge, halfHeight)
                        << "(" << at.x << ", " << at.y << ") is cut at the top or bottom";
                }
            }
        }
        const Bounds& bounds = simulation.levelBounds();
        const float halfHeight = 1.0f / simulation.startView().zoom;
        const float halfWidth = WideAspect / simulation.startView().zoom;
        const float filled = std::max((bounds.maxX - bounds.minX) / (2.0f * halfWidth),
                                      (bounds.maxY - bounds.minY) / (2.0f * halfHeight));
        EXPECT_GE(filled, 0.6f) << "the level sits small in the middle of a 16:9 screen";
    }
}

// The start trees' crowns stand out of their planets and are whole in the start view too, on
// every screen shape. A crown branches at random, and the game has drawn a different stretch
// of the random sequence before each level, so each level is tried on several.
TEST_F(LevelSetTest, StartTreesAreWholeInTheStartView)
{
    for (int n = 0; n < ShippedLevels; ++n) {
        SCOPED_TRACE("level." + std::to_string(n));
        for (int drawn = 0; drawn < 8 * 97; drawn += 97) {
            ASSERT_NO_FATAL_FAILURE(load(n, drawn));
            const Vec2 camera = simulation.startView().camera;
            for (const ScreenShape& shape : ScreenShapes) {
                SCOPED_TRACE(shape.name);
                const float halfHeight = 1.0f / simulation.startView().zoom;
                const float halfWidth = shape.aspect / simulation.startView().zoom;
                for (const Planet* planet : planets) {
                    for (const Tree* tree : planet->trees) {
                        const Bounds& crown = tree->crown.bounds;
                        EXPECT_LE(std::max(crown.maxX - camera.x, camera.x - crown.minX), halfWidth)
                            << "the crown on (" << planet->position.x << ", " << planet->position.y
                            << ") is cut at the side, after " << drawn << " random values";
                        EXPECT_LE(std::max(crown.maxY - camera.y, camera.y - crown.minY), halfHeight)
                            << "the crown on (" << planet->position.x << ", " << planet->position.y
                            << ") is cut at the top or bottom, after " << drawn << " random values";
                    }
                }
            }
        }
    }
}

// The player's race is always the same green; every rival has a clear colour of its own.
TEST_F(LevelSetTest, RaceColoursAreClearAndTellRacesApart)
{
    ASSERT_NO_FATAL_FAILURE(load(0));
    const Color player = races[0]->color;
    EXPECT_GT(player[1], player[0]) << "the player's colour is green";
    EXPECT_GT(player[1], player[2]) << "the player's colour is green";
    for (int n = 0; n < ShippedLevels; ++n) {
        SCOPED_TRACE("level." + std::to_string(n));
        ASSERT_NO_FATAL_FAILURE(load(n));
        EXPECT_EQ(races[0]->color, player) << "the player's colour changed";
        for (const Race* race : races) {
            const Color& c = race->color;
            EXPECT_EQ(c[3], 1.0f) << "race " << race->index << " is see-through";
            const float saturation = std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
            EXPECT_GE(saturation, 0.5f) << "race " << race->index << " has a washed-out colour";
            for (const Race* other : races) {
                if (other->index > race->index) {
                    EXPECT_GE(colourDistance(c, other->color), 0.35f)
                        << "races " << race->index << " and " << other->index << " look alike";
                }
            }
        }
    }
}

// The tutorial's arrows run from the level's first planet to its second: the player's tree
// stands on the first, the second is empty, reachable, and nothing lies between them.
TEST_F(LevelSetTest, TutorialLevelHasWhatTheHintsPointAt)
{
    ASSERT_NO_FATAL_FAILURE(load(0));
    ASSERT_GE(planets.size(), 2u);
    const Planet* first = planets[0];
    const Planet* second = planets[1];
    ASSERT_EQ(first->trees.size(), 1u);
    EXPECT_EQ(first->trees[0]->race, simulation.player());
    EXPECT_TRUE(second->trees.empty());
    EXPECT_LT(length(second->position - first->position), first->capacity) << "the second planet is out of reach";
    for (const PlanetObject* object : planetObjects) {
        if (object != first && object != second) {
            EXPECT_GT(distanceToStretch(object->position, first->position, second->position), object->radius + 0.2f)
                << "something stands between the tutorial's two planets";
        }
    }
    EXPECT_LE(planetObjects.size(), 8u) << "the tutorial keeps the board small";
    // One weak rival, far from the player.
    ASSERT_EQ(races.size(), 2u);
    EXPECT_LT(races[1]->grow, 1.0f);
    for (const Tree* tree : races[1]->trees)
        EXPECT_GE(length(tree->planet->position - first->position), 4.5f) << "the rival starts too close";
    EXPECT_TRUE(worms.empty());
    EXPECT_EQ(simulation.startView().rotationSpeed, 0.0f);
}

// Left alone for half a minute, no race withers away on its own: every start tree can live
// on its planet, and the growth stays finite.
TEST_F(LevelSetTest, EveryRaceLivesThroughHalfAMinuteUnattended)
{
    for (int n = 0; n < ShippedLevels; ++n) {
        SCOPED_TRACE("level." + std::to_string(n));
        ASSERT_NO_FATAL_FAILURE(load(n));
        for (int step = 0; step < 1500; ++step)
            simulation.step();
        for (const Race* race : races) {
            EXPECT_FALSE(race->trees.empty()) << "race " << race->index << " died alone";
            for (const Tree* tree : race->trees)
                EXPECT_TRUE(std::isfinite(tree->size) && tree->size > 0.0f);
        }
    }
}

// The archive the game reads holds every level exactly as written.
TEST_F(LevelSetTest, ArchiveHoldsEveryLevelAsWritten)
{
    std::unique_ptr<AssetArchive> archive = AssetArchive::load(std::string(VERDA_BUILD_DIR) + "/assets.zip");
    ASSERT_NE(archive, nullptr);
    for (int n = 0; n < ShippedLevels; ++n) {
        AssetData data = archive->readFile("assets/levels/level." + std::to_string(n));
        ASSERT_TRUE(data) << "level." << n << " is not packed";
        EXPECT_EQ(std::string(data.text(), data.size), levelText(n)) << "level." << n << " differs from its source";
    }
    EXPECT_FALSE(archive->readFile("assets/levels/level." + std::to_string(ShippedLevels)));
}

} // namespace
} // namespace verda
