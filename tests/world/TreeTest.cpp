#include "WorldFixture.h"

#include <cmath>
#include <string>

namespace verda {
namespace {

class TreeTest : public WorldFixture {};

TEST_F(TreeTest, NewTreeHoldsOneStepOfProductionBeforeItsFirstStep)
{
    Race* race = addRace(1.0f, 2.0f);
    Planet* planet = addPlanet({0, 0}, 0.5f, 1.5f);
    Tree* tree = createTree(race, planet, 0.0f, {0, 1});
    EXPECT_FLOAT_EQ(tree->pending, 0.005f * 2.0f * 1.5f);
    EXPECT_EQ(tree->size, 0.0f);
    EXPECT_EQ(planet->trees.size(), 1u);
    EXPECT_EQ(race->trees.size(), 1u);
    EXPECT_GE(tree->seed, 1);
    EXPECT_LE(tree->seed, 1000);
}

TEST_F(TreeTest, TreeWithNothingToGrowOnDiesAtTheFirstStep)
{
    ASSERT_TRUE(simulation.loadLevelText("{ races: [{ grow: 1.0 }, { grow: 1.0 }],"
                                    "  planets: [{ rich: 0.0, trees: [{ size: 0.0 }] },"
                                    "            { position: [3, 0], trees: [{ race: 1, size: 0.1 }] }] }"));
    ASSERT_EQ(planets[0]->trees.size(), 1u);
    simulation.step();
    EXPECT_TRUE(planets[0]->trees.empty());
    EXPECT_TRUE(races[0]->trees.empty());
    EXPECT_TRUE(planets[0]->anchors.empty());
}

TEST_F(TreeTest, PlantedTreeGrowsToItsSizeKeepingTheCrownFourTimesTheRootage)
{
    Race* race = addRace();
    Planet* planet = addPlanet({0, 0}, 0.5f);
    Tree* tree = createTree(race, planet, 25.0f, {1, 1});
    EXPECT_GT(tree->size, 25.0f);
    EXPECT_LE(tree->size, 25.01f);
    EXPECT_FLOAT_EQ(tree->woodSize, tree->crown.size() + tree->rootage.size());
    EXPECT_NEAR(tree->crown.size() / tree->rootage.size(), 4.0f, 0.25f);
    // The rootage stays inside the planet.
    EXPECT_LE(tree->rootage.bounds.maxX, 0.5f);
    EXPECT_GE(tree->rootage.bounds.minX, -0.5f);
}

struct MadeCase {
    const char* what;
    int crownSegments; // full segments of 0.25 each
    float grow;
    float rich;
    float made; // worked out by hand: 0.005 x (1 + ln(1 + crown)) x grow x rich
};

// A step's production grows with the logarithm of the crown, and with the race's grow and the
// planet's rich.
TEST_F(TreeTest, ProductionFollowsTheCrownTheRaceAndThePlanet)
{
    const MadeCase cases[] = {
        {"no crown", 0, 1.0f, 1.0f, 0.005f},
        {"no crown, a race growing twice as fast on a planet half as rich again", 0, 2.0f, 1.5f, 0.015f},
        {"a crown of 1: 1 + ln 2 = 1.6931472", 4, 1.0f, 1.0f, 0.0084657359f},
        {"a crown of 3: 1 + ln 4 = 2.3862944", 12, 1.0f, 1.0f, 0.011931472f},
        {"a crown of 3, grow 0.5, rich 3", 12, 0.5f, 3.0f, 0.017897208f},
        {"a barren planet", 12, 1.0f, 0.0f, 0.0f},
    };
    for (const MadeCase& c : cases) {
        simulation.clearLevel();
        Race* race = addRace(1.0f, c.grow);
        // Straight segments all as long as the first, so the crown's size is what the case says.
        race->crownRootLength = 0.25f;
        race->crownShape = {1.0f, 0.0f, 0.5f, 0.0f};
        Tree* tree = createTree(race, addPlanet({0, 0}, 2.0f, c.rich), 0.0f, {0, 1});
        for (int i = 0; i < c.crownSegments; ++i)
            tree->crown.grow(0.25f);
        ASSERT_FLOAT_EQ(tree->crown.size(), 0.25f * static_cast<float>(c.crownSegments)) << c.what;
        tree->pending = 0.0f;
        tree->produce();
        EXPECT_NEAR(tree->pending, c.made, 1e-8f) << c.what;
    }
}

struct ProductionCase {
    const char* what;
    int links;
    bool aloneAndFull;
    bool neighbour; // another race's tree on the same planet
    float kept;     // share of the production the tree keeps
    float given;    // share each connected target gets
};

TEST_F(TreeTest, ConnectedLinksCarryAShareOfTheProduction)
{
    const ProductionCase cases[] = {
        {"no links", 0, false, false, 1.0f, 0.0f},
        {"one link", 1, false, false, 0.5f, 0.5f},
        {"three links", 3, false, false, 0.25f, 0.25f},
        {"three links, alone and full", 3, true, false, 0.0f, 1.0f / 3},
        {"three links, full but not alone", 3, true, true, 0.25f, 0.25f},
    };
    const Vec2 targets[] = {{2, 0}, {0, 2}, {-2, 0}};
    for (const ProductionCase& c : cases) {
        simulation.clearLevel();
        Race* race = addRace();
        Planet* home = addPlanet({0, 0}, 0.5f);
        Tree* tree = createTree(race, home, 5.0f, {1, 0});
        // What the tree makes in a step, all of it its own while it has no link.
        tree->pending = 0.0f;
        tree->produce();
        const float made = tree->pending;
        ASSERT_GT(made, 0.005f) << "a crown makes more than a bare trunk";
        for (int i = 0; i < c.links; ++i) {
            Link* link = connect(tree, addPlanet(targets[i], 0.5f));
            ASSERT_NE(link, nullptr);
            ASSERT_EQ(link->state, LinkConnected) << c.what;
        }
        if (c.neighbour)
            createTree(addRace(), home, 1.0f, {-1, 0});
        if (c.aloneAndFull)
            tree->size = home->capacity;
        for (Planet* planet : planets)
            for (Tree* t : planet->trees)
                t->pending = 0.0f;
        tree->produce();
        ASSERT_EQ(tree->outgoing.size(), static_cast<std::size_t>(c.links)) << c.what;
        EXPECT_NEAR(tree->pending, made * c.kept, 1e-7f) << c.what;
        for (Link* link : tree->outgoing)
            EXPECT_NEAR(link->targetTree->pending, made * c.given, 1e-7f) << c.what;
    }
}

// A link of length 1.0 with linkGrow 1 gives back 0.05 a step and then the rest: 1.0 in all.
TEST_F(TreeTest, WithdrawingLinkPaysBackItsLength)
{
    struct Case {
        float linkGrow;
        float length;
        int steps;
    } cases[] = {{1.0f, 1.0f, 20}, {0.5f, 1.0f, 40}, {1.0f, 0.03f, 1}, {2.0f, 0.35f, 4}};
    for (const Case& c : cases) {
        simulation.clearLevel();
        Race* race = addRace(1.0f, 1.0f, c.linkGrow);
        Tree* tree = createTree(race, addPlanet({0, 0}, 0.5f), 1.0f, {1, 0});
        Link* piece = tree->adoptPiece();
        auto* segment = new LinkSegment(0);
        segment->append({0.5f, 0.0f});
        segment->append({0.5f + c.length, 0.0f});
        segment->length = piece->length = c.length;
        piece->segments.push_back(segment);

        float returned = 0.0f;
        int steps = 0;
        while (!tree->outgoing.empty() && steps < 1000) {
            returned += tree->settleLinks(0.0f);
            ++steps;
        }
        EXPECT_NEAR(returned, c.length, 1e-5f) << c.linkGrow << " " << c.length;
        EXPECT_GE(steps, c.steps) << c.linkGrow << " " << c.length;
        EXPECT_LE(steps, c.steps + 1) << c.linkGrow << " " << c.length;
    }
}

TEST_F(TreeTest, DeadLinkGoesWithoutGivingWood)
{
    Race* race = addRace();
    Tree* tree = createTree(race, addPlanet({0, 0}, 0.5f), 1.0f, {1, 0});
    Link* piece = tree->adoptPiece();
    piece->length = 3.0f;
    piece->shrink(0.1f); // no segments: dead at once
    ASSERT_EQ(piece->state, LinkDead);
    EXPECT_EQ(tree->settleLinks(0.0f), 0.0f);
    EXPECT_TRUE(tree->outgoing.empty());
}

TEST_F(TreeTest, TreeThatCannotPayAbandonsEveryGrowingLink)
{
    Race* race = addRace();
    Planet* home = addPlanet({0, 0}, 0.5f);
    Planet* first = addPlanet({3, 0}, 0.5f);
    Planet* second = addPlanet({0, -4}, 0.5f);
    Tree* tree = createTree(race, home, 0.01f, {1, 0});
    ASSERT_TRUE(tree->startLink(first));
    ASSERT_TRUE(tree->startLink(second));
    // Wood for one link's step but not for both: the price is counted for each link.
    ASSERT_LE(0.015f, tree->wood());
    ASSERT_GT(2 * 0.015f, tree->wood());
    tree->update(0.0f);
    ASSERT_EQ(tree->outgoing.size(), 2u) << "the abandoned links withdraw; they do not vanish at once";
    for (Link* link : tree->outgoing) {
        EXPECT_EQ(link->state, LinkWithdrawing);
        EXPECT_EQ(link->target, nullptr);
    }
    // The planned length is the whole way from the foot to the landing point.
    EXPECT_NEAR(tree->outgoing[0]->plannedLength, 2.0f, 0.01f);
    EXPECT_NEAR(tree->outgoing[1]->plannedLength, length(Vec2{0.5f, 0} - Vec2{0, -3.5f}), 0.3f);
    EXPECT_EQ(first->anchorOf(race), nullptr);
    EXPECT_EQ(second->anchorOf(race), nullptr);
}

// Each step a growing link advances by 0.015 × its race's linkGrow, and its tree pays as much
// for each of its growing links.
TEST_F(TreeTest, GrowingLinkAdvancesByItsRaceStepAndIsPaidFor)
{
    for (float linkGrow : {1.0f, 2.0f, 0.5f}) {
        simulation.clearLevel();
        Race* race = addRace(1.0f, 1.0f, linkGrow);
        Tree* tree = createTree(race, addPlanet({0, 0}, 0.5f), 5.0f, {1, 0});
        ASSERT_TRUE(tree->startLink(addPlanet({3, 0}, 0.5f)));
        // Wood of exactly the price comes in: all of it goes into the link, none into the tree.
        const float before = tree->wood();
        tree->update(0.015f * linkGrow);
        ASSERT_EQ(tree->outgoing[0]->state, LinkGrowing);
        EXPECT_NEAR(tree->outgoing[0]->length, 0.015f * linkGrow, 1e-6f) << linkGrow;
        EXPECT_EQ(tree->wood(), before) << linkGrow;

        // Two links at once, paid from a crown whose growing segment is only part full: a
        // shrink that empties a segment drops what is left of it, which would hide what a
        // tree paid, so here every bit taken shows in its wood.
        simulation.clearLevel();
        race = addRace(1.0f, 1.0f, linkGrow);
        Tree* small = createTree(race, addPlanet({0, 0}, 0.5f), 0.0f, {1, 0});
        small->crown.grow(0.1f);
        small->rootage.grow(0.01f);
        ASSERT_TRUE(small->startLink(addPlanet({3, 0}, 0.5f)));
        ASSERT_TRUE(small->startLink(addPlanet({0, -4}, 0.5f)));
        const float wood = small->wood();
        small->update(0.0f);
        ASSERT_EQ(small->outgoing.size(), 2u);
        for (const Link* link : small->outgoing) {
            EXPECT_EQ(link->state, LinkGrowing) << linkGrow;
            EXPECT_NEAR(link->length, 0.015f * linkGrow, 1e-6f) << linkGrow;
        }
        EXPECT_NEAR(small->wood(), wood - 2 * 0.015f * linkGrow, 1e-6f) << linkGrow;
    }
}

// Left and right children turn by the same angle to either side of their parent.
TEST_F(TreeTest, ChildrenBranchOutAsMirrorImages)
{
    const BranchShape shape{0.8f, 0.0f, 0.5f, 0.0f}; // no spread: the angle alone decides
    Branches crown({0, 0}, {0, 1}, 0.2f, shape, nullptr);
    crown.grow(0.2f);                   // fills the root and starts the left child
    crown.grow(crown.current->length);  // fills the left child and starts the right one
    ASSERT_NE(crown.root->left, nullptr);
    ASSERT_NE(crown.root->right, nullptr);
    const Branch& left = *crown.root->left;
    const Branch& right = *crown.root->right;
    EXPECT_NEAR(left.direction.x, -std::sin(0.5f), 1e-6f) << "the left child leans left";
    EXPECT_NEAR(left.direction.y, std::cos(0.5f), 1e-6f);
    EXPECT_NEAR(right.direction.x, -left.direction.x, 1e-6f);
    EXPECT_NEAR(right.direction.y, left.direction.y, 1e-6f);
    EXPECT_FLOAT_EQ(left.length, 0.16f);
    EXPECT_FLOAT_EQ(right.length, 0.16f);
}

// The whole tree pays for its links: a crown too small alone, with its rootage, is enough.
TEST_F(TreeTest, CrownAndRootageTogetherPayForGrowingLinks)
{
    Race* race = addRace();
    Planet* home = addPlanet({0, 0}, 0.5f);
    Tree* tree = createTree(race, home, 0.036f, {1, 0});
    ASSERT_TRUE(tree->startLink(addPlanet({3, 0}, 0.5f)));
    ASSERT_TRUE(tree->startLink(addPlanet({0, -4}, 0.5f)));
    const float price = 2 * 0.015f;
    ASSERT_LT(tree->crown.size(), price);
    ASSERT_GE(tree->crown.size() + tree->rootage.size(), price);
    tree->update(0.0f);
    ASSERT_EQ(tree->outgoing.size(), 2u);
    for (Link* link : tree->outgoing) {
        EXPECT_EQ(link->state, LinkGrowing);
        EXPECT_NEAR(link->length, 0.015f, 1e-6f);
    }
}

TEST_F(TreeTest, TreeWithoutCrownGivesUpItsLinks)
{
    Race* race = addRace();
    Planet* home = addPlanet({0, 0}, 0.5f);
    Planet* fed = addPlanet({2, 0}, 0.5f);
    Planet* wanted = addPlanet({-3, 0}, 0.5f);
    Tree* tree = createTree(race, home, 0.0f, {1, 0});
    Link* connected = connect(tree, fed);
    ASSERT_EQ(connected->state, LinkConnected);
    Tree* fedTree = connected->targetTree;

    // Growing links go first, even when the tree could pay for them.
    ASSERT_TRUE(tree->startLink(wanted));
    Link* growing = tree->outgoing.back();
    tree->update(1.0f);
    EXPECT_EQ(growing->state, LinkWithdrawing);
    EXPECT_EQ(connected->state, LinkConnected);
    EXPECT_GT(tree->crown.size(), 0.0f);

    // With no growing link left, an empty crown gives up its connected links.
    simulation.clearLevel();
    race = addRace();
    home = addPlanet({0, 0}, 0.5f);
    fed = addPlanet({2, 0}, 0.5f);
    tree = createTree(race, home, 0.0f, {1, 0});
    connected = connect(tree, fed);
    fedTree = connected->targetTree;
    ASSERT_EQ(fedTree->incoming.size(), 1u);
    tree->update(0.0f);
    EXPECT_EQ(connected->state, LinkWithdrawing);
    EXPECT_TRUE(fedTree->incoming.empty());
    EXPECT_EQ(fed->anchorOf(race)->refs, 1); // the tree's own use is left
}

TEST_F(TreeTest, WoodBeyondASegmentIsLost)
{
    Branches crown({0, 0}, {0, 1}, 0.2f, addRace()->crownShape, nullptr);
    crown.grow(5.0f);
    EXPECT_FLOAT_EQ(crown.size(), 0.2f);
    EXPECT_EQ(crown.nodeCount, 2);
    EXPECT_EQ(crown.current->grown, 0.0f);
    // Shrinking the empty new segment removes it; the rest of that shrink is lost too.
    crown.shrink(0.1f);
    EXPECT_EQ(crown.nodeCount, 1);
    EXPECT_EQ(crown.current, crown.root.get());
    EXPECT_FLOAT_EQ(crown.size(), 0.2f);
    crown.shrink(0.05f);
    EXPECT_FLOAT_EQ(crown.size(), 0.15f);
    crown.shrink(5.0f);
    EXPECT_EQ(crown.nodeCount, 0);
    EXPECT_EQ(crown.size(), 0.0f);
    crown.shrink(1.0f); // nothing left to take
    EXPECT_EQ(crown.nodeCount, 0);
    crown.grow(0.05f); // the root grows again
    EXPECT_EQ(crown.current, crown.root.get());
    EXPECT_FLOAT_EQ(crown.size(), 0.05f);
}

// The path from the root to a segment: L and R for left and right children.
std::string pathOf(const Branch* segment)
{
    std::string path;
    for (; segment && segment->parent; segment = segment->parent)
        path.insert(path.begin(), segment->parent->left.get() == segment ? 'L' : 'R');
    return path;
}

// Segments of a level grow alternately in the left and the right half of the structure.
TEST_F(TreeTest, BranchesGrowBreadthFirstAndShrinkBackTheSameWay)
{
    const char* order[] = {"",    "L",   "R",   "LL",  "RL",  "LR",  "RR",  "LLL",
                           "RLL", "LRL", "RRL", "LLR", "RLR", "LRR", "RRR", "LLLL"};
    const int levels[] = {0, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4};
    Branches crown({0, 0}, {0, 1}, 0.2f, addRace()->crownShape, nullptr);
    crown.grow(0.001f);
    for (int k = 0; k < 16; ++k) {
        ASSERT_NE(crown.current, nullptr);
        EXPECT_EQ(pathOf(crown.current), order[k]) << k;
        EXPECT_EQ(crown.level, levels[k]) << k;
        EXPECT_EQ(crown.levelWidth, 1 << levels[k]) << k;
        EXPECT_EQ(crown.nodeCount, k + 1) << k;
        if (k < 15)
            crown.grow(crown.current->length); // fills it exactly and starts the next
    }
    for (int k = 15; k > 0; --k) {
        Branch* parent = crown.current->parent;
        const bool wasLeft = parent->left.get() == crown.current;
        crown.shrink(crown.current->grown + 1.0f);
        EXPECT_EQ(wasLeft ? parent->left.get() : parent->right.get(), nullptr) << k;
        EXPECT_EQ(pathOf(crown.current), order[k - 1]) << k;
        EXPECT_EQ(crown.level, levels[k - 1]) << k;
        EXPECT_EQ(crown.nodeCount, k) << k;
        // Every segment before the current one is full and counted.
        EXPECT_NEAR(crown.size(), crown.grownLength + crown.current->grown, 1e-6f);
    }
}

// The drawing culls a crown or rootage by its bounds, so they hold every segment's full
// length from the start on: the trunk alone, then each segment as it begins.
TEST_F(TreeTest, BranchesBoundsHoldEverySegmentFromTheStart)
{
    Branches crown({0.5f, -0.2f}, {0.6f, 0.8f}, 0.3f, addRace()->crownShape, nullptr);
    auto holds = [&crown](Vec2 p) {
        return p.x >= crown.bounds.minX && p.x <= crown.bounds.maxX && p.y >= crown.bounds.minY
               && p.y <= crown.bounds.maxY;
    };
    EXPECT_TRUE(holds(crown.root->start));
    EXPECT_TRUE(holds(crown.root->end())) << "the trunk before it grows";
    crown.grow(0.001f);
    for (int k = 0; k < 20; ++k) {
        EXPECT_TRUE(holds(crown.current->end())) << k;
        crown.grow(crown.current->length);
    }
}

TEST_F(TreeTest, BranchesStopAtWhatTheDrawingCanAddress)
{
    Branches crown({0, 0}, {0, 1}, 0.2f, addRace()->crownShape, nullptr);
    for (int i = 0; i < Branches::MaxNodes + 50; ++i)
        crown.grow(1.0f);
    EXPECT_EQ(crown.nodeCount, Branches::MaxNodes);
    const float full = crown.size();
    crown.grow(1.0f);
    EXPECT_EQ(crown.nodeCount, Branches::MaxNodes);
    EXPECT_EQ(crown.size(), full);
    crown.shrink(crown.current->length * 0.5f);
    EXPECT_EQ(crown.nodeCount, Branches::MaxNodes);
    EXPECT_NEAR(crown.size(), full - crown.current->length * 0.5f, 1e-3f);

    // A tree asked for more than its structures hold stops growing instead of looping.
    Race* race = addRace();
    Planet* huge = addPlanet({0, 0}, 40.0f);
    Tree* tree = createTree(race, huge, huge->capacity, {0, 1});
    EXPECT_LT(tree->size, huge->capacity);
    EXPECT_LE(tree->crown.nodeCount, Branches::MaxNodes);
    EXPECT_LE(tree->rootage.nodeCount, Branches::MaxNodes);
}

TEST_F(TreeTest, DirtyLevelsTellTheDrawingWhatChanged)
{
    Branches crown({0, 0}, {0, 1}, 0.2f, addRace()->crownShape, nullptr);
    EXPECT_EQ(crown.dirtyLevel, 2);
    crown.dirtyLevel = 0;
    crown.grow(0.01f); // the first segment starts
    EXPECT_EQ(crown.dirtyLevel, 2);
    crown.dirtyLevel = 0;
    crown.grow(0.01f);
    EXPECT_EQ(crown.dirtyLevel, 1);
    crown.grow(1.0f);
    EXPECT_EQ(crown.dirtyLevel, 2);
    crown.dirtyLevel = 0;
    crown.shrink(0.5f); // the new segment goes
    EXPECT_EQ(crown.dirtyLevel, 2);

    Race* race = addRace();
    Planet* home = addPlanet({0, 0}, 0.5f);
    Tree* tree = createTree(race, home, 2.0f, {1, 0});
    Link* link = connect(tree, addPlanet({2, 0}, 0.5f));
    tree->crown.dirtyLevel = tree->rootage.dirtyLevel = 0;
    link->segments[0]->uploadedPointCount = 7;
    tree->invalidateGeometry();
    EXPECT_EQ(tree->crown.dirtyLevel, 3);
    EXPECT_EQ(tree->rootage.dirtyLevel, 3);
    EXPECT_EQ(link->segments[0]->uploadedPointCount, 0);
}

} // namespace
} // namespace verda
