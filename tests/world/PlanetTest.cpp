#include "WorldFixture.h"

#include "core/ApproxSqrt.h"

#include <algorithm>
#include <cmath>

namespace verda {
namespace {

class PlanetTest : public WorldFixture {};

TEST_F(PlanetTest, CapacityIsRadiusSquaredTimesHundred)
{
    EXPECT_FLOAT_EQ(addPlanet({0, 0}, 0.5f)->capacity, 25.0f);
    EXPECT_FLOAT_EQ(addPlanet({3, 0}, 1.0f)->capacity, 100.0f);
    EXPECT_EQ(planets[1]->index, 1);
}

struct SharingCase {
    float strengthA, strengthB;
    float sizeA, sizeB;
    float pendingA, pendingB;
    float expectedA, expectedB; // pending after sharing
};

// A crowded planet takes its overflow from each tree in proportion to its race's weakness;
// a tree pushed to nothing drops out and the others give up the rest.
TEST_F(PlanetTest, CrowdedPlanetSharesItsCapacity)
{
    const SharingCase cases[] = {
        {1, 1, 20, 10, 0, 0, -2.5f, -2.5f},
        {2, 1, 20, 10, 0, 0, -5.0f / 3, -10.0f / 3},
        {1, 1, 15, 10, 0, 0, 0, 0},              // exactly full: nothing to give up
        {1, 1, 12, 12, 2.0f, 1.0f, 1.0f, 0.0f}, // growth that does not fit
        {1, 4, 24, 2, 0, 0, -0.8f, -0.2f},     // weakness 1 and 0.25 share an excess of 1
    };
    for (const SharingCase& c : cases) {
        simulation.clearLevel();
        Race* a = addRace(c.strengthA);
        Race* b = addRace(c.strengthB);
        Planet* planet = addPlanet({0, 0}, 0.5f);
        Tree* treeA = createTree(a, planet, c.sizeA, {1, 0});
        Tree* treeB = createTree(b, planet, c.sizeB, {-1, 0});
        treeA->size = c.sizeA;
        treeB->size = c.sizeB;
        treeA->pending = c.pendingA;
        treeB->pending = c.pendingB;
        planet->update();
        EXPECT_NEAR(treeA->lastGrowth, c.expectedA, 1e-5f) << c.sizeA << " " << c.sizeB;
        EXPECT_NEAR(treeB->lastGrowth, c.expectedB, 1e-5f) << c.sizeA << " " << c.sizeB;
    }
}

TEST_F(PlanetTest, TreePushedOutLeavesTheRestToTheOthers)
{
    Race* a = addRace();
    Race* b = addRace();
    Planet* planet = addPlanet({0, 0}, 0.5f);
    Tree* big = createTree(a, planet, 24, {1, 0});
    Tree* small = createTree(b, planet, 1, {-1, 0});
    big->size = 24;
    small->size = 1;
    big->pending = 0;
    small->pending = 5; // 30 on 25: an even split would leave the small tree at 3.5
    planet->update();
    // First round: -2.5 each; the small tree still has 3.5 and no more excess is left.
    EXPECT_NEAR(big->lastGrowth, -2.5f, 1e-5f);
    EXPECT_NEAR(small->lastGrowth, 2.5f, 1e-5f);

    simulation.clearLevel();
    a = addRace();
    b = addRace();
    planet = addPlanet({0, 0}, 0.5f);
    big = createTree(a, planet, 24, {1, 0});
    small = createTree(b, planet, 4, {-1, 0});
    big->size = 30;
    small->size = 1;
    big->pending = small->pending = 0;
    // 31 on 25: -3 each would leave the small tree below nothing, so it drops out and the
    // big tree gives up the remaining 2 as well.
    planet->update();
    EXPECT_NEAR(small->lastGrowth, -3.0f, 1e-5f);
    EXPECT_NEAR(big->lastGrowth, -5.0f, 1e-5f);
}

struct DeformCase {
    Vec2 point;
    bool moves;
    float distance; // from the centre afterwards
};

TEST_F(PlanetTest, DeformKeepsPointsWithinTheRim)
{
    const Planet* planet = addPlanet({1, 1}, 1.0f);
    const DeformCase cases[] = {
        {{3, 1}, true, 0.95f},                          // d² = 4: approxSqrt is exact
        {{2, 2}, true, 0.95f * std::sqrt(2.0f) / 1.5f}, // d² = 2: approxSqrt(2) = 1.5
        {{1.5f, 1}, false, 0.5f},                       // inside
        {{1.95f, 1}, true, 0.95f * 0.95f / approxSqrt(0.95f * 0.95f)}, // on the 0.95 circle: moved
    };
    for (const DeformCase& c : cases) {
        Vec2 point = c.point;
        EXPECT_EQ(planet->deform(point), c.moves) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(length(point - planet->position), c.distance, 1e-5f) << c.point.x << "," << c.point.y;
    }
}

TEST_F(PlanetTest, RimPointsKeepApartFromOtherAnchors)
{
    Race* a = addRace();
    Race* b = addRace();
    Race* c = addRace();
    Planet* planet = addPlanet({2, 0}, 1.0f);
    const Vec2 first = planet->acquireAnchor(a, {0, 5});
    EXPECT_EQ(first, (Vec2{2.0f, 1.0f}));
    // The same race gets its anchor back, one more use counted.
    EXPECT_EQ(planet->acquireAnchor(a, {1, 0}), first);
    EXPECT_EQ(planet->anchorOf(a)->refs, 2);

    const float minSeparation = 1.0f * 0.5f + 0.1f;
    const Vec2 second = planet->acquireAnchor(b, {0, 1});
    EXPECT_GE(length(second - first), minSeparation);
    EXPECT_NEAR(length(second - planet->position), 1.0f, 1e-5f);
    const Vec2 third = planet->acquireAnchor(c, {0, 1});
    EXPECT_GE(length(third - first), minSeparation);
    EXPECT_GE(length(third - second), minSeparation);

    planet->releaseAnchor(a);
    EXPECT_EQ(planet->anchorOf(a)->refs, 1);
    planet->releaseAnchor(a);
    EXPECT_EQ(planet->anchorOf(a), nullptr);
    planet->releaseAnchor(a); // nothing left to release
    EXPECT_EQ(planet->anchors.size(), 2u);
}

TEST_F(PlanetTest, CrowdedRimGivesTheClearestCandidate)
{
    Planet* planet = addPlanet({0, 0}, 0.2f);
    // A rim of circumference 1.26 cannot hold anchors 0.2 apart for many races.
    std::vector<Vec2> points;
    for (int i = 0; i < 8; ++i)
        points.push_back(planet->acquireAnchor(addRace(), {1, 0}));
    for (Vec2 p : points)
        EXPECT_NEAR(length(p), 0.2f, 1e-5f);
    EXPECT_EQ(planet->anchors.size(), 8u);
}

TEST_F(PlanetTest, AbandonedRecordsKeepTheLongestAndMirrorAcrossPlanets)
{
    Race* a = addRace();
    Race* b = addRace();
    Planet* p = addPlanet({0, 0}, 1.0f);
    Planet* q = addPlanet({5, 0}, 1.0f);
    Planet* far = addPlanet({150, 0}, 0.1f);
    buildReachTables();
    ASSERT_EQ(p->reach.size(), 1u); // far is beyond every capacity

    p->recordAbandoned(4.0f, a, q); // shorter than the reach distance of 5: ignored
    EXPECT_EQ(p->abandonedLength(a, q), -1.0f);
    p->recordAbandoned(6.0f, a, q);
    p->recordAbandoned(5.5f, a, q);
    EXPECT_FLOAT_EQ(p->abandonedLength(a, q), 6.0f);
    p->recordAbandoned(7.0f, a, q);
    EXPECT_FLOAT_EQ(p->abandonedLength(a, q), 7.0f);
    p->recordAbandoned(160.0f, a, far); // not in reach: ignored
    EXPECT_EQ(p->abandonedLength(a, far), -1.0f);
    q->recordAbandoned(7.0f, a, p);
    q->recordAbandoned(8.0f, b, p);
    p->recordAbandoned(8.0f, b, q);

    // The tree of race a leaves p: its records go on both planets, b's stay.
    Tree* tree = createTree(a, p, 1.0f, {1, 0});
    delete tree;
    EXPECT_EQ(p->abandonedLength(a, q), -1.0f);
    EXPECT_EQ(q->abandonedLength(a, p), -1.0f);
    EXPECT_FLOAT_EQ(p->abandonedLength(b, q), 8.0f);
    EXPECT_FLOAT_EQ(q->abandonedLength(b, p), 8.0f);
    EXPECT_TRUE(p->trees.empty());
    EXPECT_TRUE(a->trees.empty());
    EXPECT_EQ(p->anchorOf(a), nullptr);
}

TEST_F(PlanetTest, WormholesPairWithTheFirstMatchingExit)
{
    auto* entrance = new Wormhole({0, 0}, 3, 0.2f);
    auto* lost = new Wormhole({1, 0}, 7, 0.2f);
    auto* shared = new Wormhole({2, 0}, 3, 0.2f);
    auto* first = new WormholeOut({0, 4}, 3, 0.2f);
    new WormholeOut({0, 8}, 3, 0.2f);
    pairWormholes();
    ASSERT_EQ(wormholes.size(), 2u);
    EXPECT_EQ(entrance->exit, first);
    EXPECT_EQ(shared->exit, first);
    EXPECT_FLOAT_EQ(entrance->length, 4.0f);
    EXPECT_EQ(std::count(planetObjects.begin(), planetObjects.end(), static_cast<PlanetObject*>(lost)), 0);
    EXPECT_EQ(planetObjects.size(), 4u);
}

// Entrance positions and exit positions of a level's wormholes, paired by order.
struct RouteCase {
    const char* what;
    std::vector<std::pair<Vec2, Vec2>> holes;
    Vec2 from, to;
    int expectedLast;      // index of the last wormhole of the route, -1 for straight
    int expectedPrevious;  // its routePrevious, -1 for none
    float expectedLength;
};

TEST_F(PlanetTest, RouteSearchFindsTheShortestWayThroughWormholes)
{
    const RouteCase cases[] = {
        {"no wormholes", {}, {0, 0}, {10, 0}, -1, -1, 10.0f},
        {"one useful wormhole", {{{1, 0}, {9, 1}}}, {0, 0}, {10, 0}, 0, -1, 1.0f + std::sqrt(2.0f)},
        {"entrance farther than the target", {{{0, 12}, {10, 1}}}, {0, 0}, {10, 0}, -1, -1, 10.0f},
        {"two in a row", {{{1, 0}, {20, 0}}, {{21, 0}, {39, 0}}}, {0, 0}, {40, 0}, 1, 0, 3.0f},
        {"the shorter of two", {{{1, 0}, {5, 0}}, {{2, 0}, {9, 0}}}, {0, 0}, {10, 0}, 1, -1, 3.0f},
        {"a wormhole leading away", {{{1, 0}, {-30, 0}}}, {0, 0}, {10, 0}, -1, -1, 10.0f},
    };
    for (const RouteCase& c : cases) {
        simulation.clearLevel();
        std::vector<Wormhole*> holes;
        for (std::size_t i = 0; i < c.holes.size(); ++i) {
            holes.push_back(new Wormhole(c.holes[i].first, static_cast<int>(i), 0.1f));
            new WormholeOut(c.holes[i].second, static_cast<int>(i), 0.1f);
        }
        pairWormholes();
        Wormhole* last = findWormholeRoute(c.from, c.to);
        EXPECT_EQ(last, c.expectedLast < 0 ? nullptr : holes[static_cast<std::size_t>(c.expectedLast)]) << c.what;
        if (last) {
            EXPECT_EQ(last->routePrevious,
                      c.expectedPrevious < 0 ? nullptr : holes[static_cast<std::size_t>(c.expectedPrevious)])
                << c.what;
        }
        EXPECT_NEAR(shortestDistance(c.from, c.to), c.expectedLength, 1e-4f) << c.what;
    }
}

TEST_F(PlanetTest, ReachTablesGoOneWayThroughWormholes)
{
    Planet* small = addPlanet({0, 0}, std::sqrt(0.1f)); // capacity 10
    Planet* large = addPlanet({20, 0}, std::sqrt(0.4f)); // capacity 40
    buildReachTables();
    EXPECT_TRUE(small->reach.empty());
    ASSERT_EQ(large->reach.size(), 1u);
    EXPECT_EQ(large->reach[0].planet, small);
    EXPECT_FLOAT_EQ(large->reach[0].distance, 20.0f);

    // A wormhole from beside the small planet to beside the large one shortens one way only.
    simulation.clearLevel();
    small = addPlanet({0, 0}, std::sqrt(0.1f));
    large = addPlanet({20, 0}, std::sqrt(0.4f));
    Planet* third = addPlanet({0, 3}, 1.0f);
    new Wormhole({1, 0}, 1, 0.1f);
    new WormholeOut({19, 0}, 1, 0.1f);
    pairWormholes();
    buildReachTables();
    ASSERT_EQ(small->reach.size(), 2u);
    EXPECT_EQ(small->reach[0].planet, large);
    EXPECT_FLOAT_EQ(small->reach[0].distance, 2.0f);
    EXPECT_EQ(small->reach[1].planet, third);
    ASSERT_EQ(large->reach.size(), 2u);
    EXPECT_FLOAT_EQ(large->reach[0].distance, 20.0f); // no way back through it
    EXPECT_EQ(large->reach[1].planet, third);
}

} // namespace
} // namespace verda
