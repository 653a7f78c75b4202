/*
 * Grows, connects, cuts and withdraws links in a small world and checks the lengths, points,
 * states and owners that result. SetUp gives one race a tree on home and leaves away empty; a test
 * then brings a link to its target with connect, or stops it on the way with growFor, and works on
 * that link. Anchor reference counts, the trees' outgoing and incoming lists, severedPieces and
 * links are state shared by the whole world, so the tests check those beside the link itself. The
 * callbacks near the end record what forEachLinkNear hands them.
 */
#include "WorldFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace verda {
namespace {

// Two planets 2 apart on the x axis and a race with a tree on the first.
class LinkTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        race = addRace();
        home = addPlanet({0, 0}, 0.5f);
        // The centres are 3 apart; less two radii of 0.5 that leaves the gap of 2 a link has to
        // cross.
        away = addPlanet({3, 0}, 0.5f);
        tree = createTree(race, home, 5.0f, {1, 0});
    }

    // A link grown for a number of steps without arriving.
    Link* growFor(Planet* to, int steps)
    {
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a pointer cannot do.
        EXPECT_TRUE(tree->startLink(to));
        Link* link = tree->outgoing.back();
        for (int i = 0; i < steps; ++i)
            link->grow(0.015f);
        // Callers must keep the steps short of arrival. To away, 2 / 0.015 is about 133 steps, so
        // 100 steps leave about 0.5 to go.
        EXPECT_EQ(link->state, LinkGrowing);
        return link;
    }

    static float polylineLength(const LinkSegment& segment)
    {
        float total = 0.0f;
        // Starting at 1 pairs a point with the one before it, so a segment of no points or one
        // point measures 0.
        for (std::size_t i = 1; i < segment.points.size(); ++i)
            total += length(segment.points[i] - segment.points[i - 1]);
        return total;
    }

    Race* race = nullptr;
    Planet* home = nullptr;
    Planet* away = nullptr;
    Tree* tree = nullptr;
};

TEST_F(LinkTest, ArrivingLinkPlantsATreeThatLivesOnItsShare)
{
    Link* link = connect(tree, away);
    ASSERT_EQ(link->state, LinkConnected);
    ASSERT_EQ(away->trees.size(), 1u);
    Tree* planted = away->trees[0];
    EXPECT_EQ(link->targetTree, planted);
    EXPECT_EQ(planted->race, race);
    EXPECT_EQ(planted->incoming, std::vector<Link*>{link});
    EXPECT_EQ(planted->crown.root->start, link->legs.back().to); // at the landing point
    EXPECT_EQ(away->anchorOf(race)->refs, 2);                  // the link's and the tree's
    EXPECT_EQ(link->segments.back()->points.back(), link->legs.back().to);

    // Size 0 at first, it is kept alive and grown by what the link brings.
    for (int i = 0; i < 50; ++i)
        simulation.step();
    ASSERT_EQ(away->trees.size(), 1u);
    EXPECT_GT(away->trees[0]->size, 0.1f);
    EXPECT_EQ(link->connectedSteps, 50);
}

// A link arrives on the step that finds its landing point within two steps of its tip.
TEST_F(LinkTest, ArrivesWithinTwoStepsOfItsLandingPoint)
{
    // The first share covers the rest in exactly two steps, the second in just over two. With 0.5
    // left, a step of 0.25 connects, while a step of 0.2495 reaches 0.499 and the link goes on
    // growing.
    for (const float share : {0.5f, 0.499f}) {
        simulation.clearLevel();
        // Clearing the level takes away what SetUp built, so the four members are filled again
        // before growFor uses them.
        race = addRace();
        home = addPlanet({0, 0}, 0.5f);
        away = addPlanet({3, 0}, 0.5f);
        tree = createTree(race, home, 5.0f, {1, 0});
        Link* link = growFor(away, 100);
        const float distance = length(link->legs.back().to - link->tip);
        link->grow(distance * share);
        EXPECT_EQ(link->state, share >= 0.5f ? LinkConnected : LinkGrowing) << distance << " in steps of " << distance * share;
    }
}

TEST_F(LinkTest, ArrivingLinkJoinsTheRaceTreeThere)
{
    // The race already stands on away, with its foot on another side than the one facing home. The
    // link has to head for that foot, and no second tree may appear.
    Tree* existing = createTree(race, away, 1.0f, {0, 1});
    Link* link = connect(tree, away);
    EXPECT_EQ(link->targetTree, existing);
    EXPECT_EQ(away->trees.size(), 1u);
    EXPECT_EQ(link->legs.back().to, existing->crown.root->start);
}

TEST_F(LinkTest, LinksOfOneRaceShareTheirLandingPoint)
{
    Planet* third = addPlanet({0, 3}, 0.5f);
    Tree* other = createTree(race, third, 2.0f, {1, 0});
    ASSERT_TRUE(tree->startLink(away));
    ASSERT_TRUE(other->startLink(away));
    // The landing point is fixed when a link starts, not when it arrives: neither link has grown
    // yet, and both already end at the same anchor.
    EXPECT_EQ(tree->outgoing[0]->legs.back().to, other->outgoing[0]->legs.back().to);
    // One reference for each of the two links; there is no tree on away to hold a third.
    EXPECT_EQ(away->anchorOf(race)->refs, 2);
}

TEST_F(LinkTest, StartingAndWithdrawingRefuseWhatThereIsNothingToDoFor)
{
    EXPECT_FALSE(tree->startLink(home));
    EXPECT_TRUE(tree->startLink(away));
    EXPECT_FALSE(tree->startLink(away));
    EXPECT_FALSE(tree->withdrawLinkTo(home));
    EXPECT_TRUE(tree->withdrawLinkTo(away));
    // The link held the sole reference to the anchor, and gives it up on withdrawing rather than
    // when it has finished retracting.
    EXPECT_EQ(away->anchorOf(race), nullptr);
    EXPECT_FALSE(tree->withdrawLinkTo(away));
    // The withdrawing link no longer targets the planet: it can be linked again at once.
    EXPECT_TRUE(tree->startLink(away));
    // The withdrawing link stays in outgoing beside the new one until it has retracted, so the
    // size of the list is not the number of working links.
    EXPECT_EQ(tree->outgoing.size(), 2u);
    EXPECT_TRUE(tree->withdrawAllOutgoing());
    EXPECT_FALSE(tree->withdrawAllIncoming());

    Tree* lone = createTree(addRace(), addPlanet({9, 9}, 0.5f), 1.0f, {1, 0});
    EXPECT_FALSE(lone->withdrawAllOutgoing());
}

TEST_F(LinkTest, DoubleTapOnAFedTreeWithdrawsEveryLinkFeedingIt)
{
    Planet* third = addPlanet({0, 3}, 0.5f);
    Tree* other = createTree(race, third, 2.0f, {1, 0});
    Link* first = connect(tree, away);
    Link* second = connect(other, away);
    Tree* fed = first->targetTree;
    ASSERT_EQ(fed->incoming.size(), 2u);
    EXPECT_TRUE(fed->withdrawAllIncoming());
    EXPECT_TRUE(fed->incoming.empty());
    EXPECT_EQ(first->state, LinkWithdrawing);
    EXPECT_EQ(second->state, LinkWithdrawing);
    // Three references before, from two links and the tree; the tree's own is left, so its landing
    // point outlives its links.
    EXPECT_EQ(away->anchorOf(race)->refs, 1);
}

TEST_F(LinkTest, LinkThroughAWormholeJumpsToTheExit)
{
    new Wormhole({1.0f, 0.0f}, 1, 0.1f);
    new WormholeOut({2.8f, 1.5f}, 1, 0.1f);
    Planet* far = addPlanet({3, 2}, 0.5f);
    pairWormholes();
    ASSERT_TRUE(tree->startLink(far));
    Link* link = tree->outgoing.back();
    // The route is laid out at the start: one leg to the entrance and one from the exit to the
    // planet, before anything has grown.
    ASSERT_EQ(link->legs.size(), 2u);
    EXPECT_EQ(link->legs[0].object, wormholes[0]);
    EXPECT_EQ(link->legs[1].from, (Vec2{2.8f, 1.5f}));
    // The bound of 1000 steps ends the loop if the link fails to connect, and the assertion after
    // it reports that.
    for (int i = 0; i < 1000 && link->state == LinkGrowing; ++i)
        link->grow(0.015f);
    ASSERT_EQ(link->state, LinkConnected);
    ASSERT_EQ(link->segments.size(), 2u);
    EXPECT_EQ(link->segments[0]->points.back(), (Vec2{1.0f, 0.0f}));
    EXPECT_EQ(link->segments[1]->points.front(), (Vec2{2.8f, 1.5f}));
    // The jump itself adds nothing to the length.
    const float grown = link->segments[0]->length + link->segments[1]->length;
    EXPECT_FLOAT_EQ(link->length, grown);
    EXPECT_NEAR(grown, polylineLength(*link->segments[0]) + polylineLength(*link->segments[1]), 1e-3f);
    // The jump from (1, 0) to (2.8, 1.5) is about 2.34 long, so a length that counted it would be
    // far over this limit. The way to the entrance is 0.5.
    EXPECT_LT(link->length, 1.2f);
    EXPECT_EQ(far->trees.size(), 1u);
}

TEST_F(LinkTest, GrowingLinkSteersRoundObjectsInTheWay)
{
    // The straight way along y = 0 passes 0.05 from this planet's centre, well inside its radius
    // of 0.3.
    Planet* block = addPlanet({1.5f, 0.05f}, 0.3f);
    Link* link = connect(tree, away);
    ASSERT_EQ(link->state, LinkConnected);
    float closest = 1000.0f;
    for (Vec2 p : link->segments[0]->points)
        closest = std::min(closest, length(p - block->position));
    EXPECT_GT(closest, block->radius);
    // It went round, so it is longer than the straight way.
    EXPECT_GT(link->length, 2.05f);
}

TEST_F(LinkTest, CuttingAGrowingLinkLeavesAPieceThatRetractsAlone)
{
    Link* link = growFor(away, 80);
    const float before = link->length;
    // Eighty steps make 81 points, 0 to 80. The link keeps 0 to 30, which is 31 points, and the
    // piece gets 30 to 80, which is 51: point 30 is counted twice, but no length is.
    ASSERT_TRUE(link->cut(0, 30));
    EXPECT_EQ(link->state, LinkWithdrawing);
    ASSERT_EQ(severedPieces.size(), 1u);
    Link* piece = severedPieces[0];
    EXPECT_EQ(piece->state, LinkSevered);
    EXPECT_EQ(piece->source, nullptr);
    EXPECT_EQ(piece->race, race);
    EXPECT_EQ(link->segments[0]->points.size(), 31u);
    EXPECT_EQ(piece->segments[0]->points.size(), 51u);
    // The cut point belongs to both, the piece runs from the far end back to it.
    EXPECT_EQ(piece->segments[0]->points.back(), link->segments[0]->points.back());
    EXPECT_NEAR(link->length + piece->length, before, 1e-4f);
    EXPECT_NEAR(piece->length, polylineLength(*piece->segments[0]), 1e-5f);
    EXPECT_NE(std::find(links.begin(), links.end(), piece), links.end());

    // 0.05 a step of the simulation until shorter than 0.05, then it goes.
    const int expectedSteps = static_cast<int>(piece->length / 0.05f) + 1;
    int steps = 0;
    while (!severedPieces.empty() && steps < 1000) {
        simulation.step();
        ++steps;
    }
    EXPECT_NEAR(steps, expectedSteps, 1);
    // The piece is gone by now: its pointer is compared with the list's entries and must not be
    // followed.
    EXPECT_EQ(std::find(links.begin(), links.end(), piece), links.end());
}

TEST_F(LinkTest, CuttingAConnectedLinkGivesTheFarPieceToItsTree)
{
    Link* link = connect(tree, away);
    Tree* fed = link->targetTree;
    const std::size_t middle = link->segments[0]->points.size() / 2;
    const float before = link->length;
    ASSERT_TRUE(link->cut(0, static_cast<int>(middle)));
    // With a tree at the far end the piece has an owner, so it goes to that tree's outgoing list
    // instead of severedPieces.
    EXPECT_TRUE(severedPieces.empty());
    EXPECT_TRUE(fed->incoming.empty());
    ASSERT_EQ(fed->outgoing.size(), 1u);
    Link* piece = fed->outgoing[0];
    EXPECT_EQ(piece->state, LinkWithdrawing);
    EXPECT_EQ(piece->source, fed);
    EXPECT_NEAR(piece->length + link->length, before, 1e-4f);
    // The far tree regains the piece's length as wood as it retracts.
    float regained = 0.0f;
    piece = nullptr; // destroyed as it is spent
    // Settling the far tree alone leaves the near link's length as it was after the cut, so the
    // sum can be compared with before - link->length.
    for (int i = 0; i < 1000 && !fed->outgoing.empty(); ++i)
        regained += fed->settleLinks(0.0f);
    EXPECT_TRUE(fed->outgoing.empty());
    EXPECT_NEAR(regained, before - link->length, 1e-4f);
}

TEST_F(LinkTest, CutAcrossAWormholeKeepsTheNearSegments)
{
    new Wormhole({1.0f, 0.0f}, 1, 0.1f);
    new WormholeOut({2.8f, 1.5f}, 1, 0.1f);
    Planet* far = addPlanet({3, 2.5f}, 0.5f);
    pairWormholes();
    // Sixty steps grow 0.9: 0.5 to the entrance and about 0.4 beyond the exit, where about 0.52
    // lies ahead. The link thus has a second segment and is still growing.
    Link* link = growFor(far, 60);
    ASSERT_EQ(link->segments.size(), 2u);
    // Copied before the cut, which takes this segment away from the link.
    const std::vector<Vec2> second = link->segments[1]->points;
    const float before = link->length;
    ASSERT_TRUE(link->cut(0, 5));
    ASSERT_EQ(link->segments.size(), 1u);
    Link* piece = severedPieces.at(0);
    ASSERT_EQ(piece->segments.size(), 2u);
    // The piece runs from the far end, so both the order of the segments and the points within
    // them are turned round: its first segment is the old second one backwards.
    EXPECT_EQ(piece->segments[0]->points, std::vector<Vec2>(second.rbegin(), second.rend()));
    EXPECT_EQ(piece->segments[1]->points.back(), link->segments[0]->points.back());
    EXPECT_NEAR(piece->length + link->length, before, 1e-4f);
}

TEST_F(LinkTest, CutsThatCannotBeMade)
{
    Link* link = growFor(away, 20);
    const int last = static_cast<int>(link->segments[0]->points.size()) - 1;
    EXPECT_FALSE(link->cut(1, 0));
    EXPECT_FALSE(link->cut(-1, 0));
    EXPECT_FALSE(link->cut(0, last + 1));
    EXPECT_FALSE(link->cut(0, -1));
    // A refused cut returns false and leaves the link growing as before.
    EXPECT_EQ(link->state, LinkGrowing);
    // At the very tip a cut only withdraws.
    EXPECT_TRUE(link->cut(0, last));
    EXPECT_EQ(link->state, LinkWithdrawing);
    EXPECT_TRUE(severedPieces.empty());
    EXPECT_EQ(tree->outgoing.size(), 1u);

    Link* other = growFor(addPlanet({0, 3}, 0.5f), 40);
    ASSERT_TRUE(other->cut(0, 10));
    EXPECT_FALSE(severedPieces.at(0)->cut(0, 1)); // a piece has no tree to cut it from
}

TEST_F(LinkTest, ShrinkingRetractsTheGrowingEndPointByPoint)
{
    Link* link = growFor(away, 30);
    const std::size_t points = link->segments[0]->points.size();
    // This is the point that becomes the last one once a whole step is taken back. It is kept by
    // value because shrinking changes the points.
    const Vec2 before = link->segments[0]->points[points - 2];
    link->withdraw();
    link->shrink(0.0225f); // one and a half steps of 0.015
    ASSERT_EQ(link->segments[0]->points.size(), points - 1);
    // The first 0.015 removes the last point; the remaining 0.0075 pulls the next one back half a
    // step instead of removing it.
    EXPECT_NEAR(length(link->segments[0]->points.back() - before), 0.0075f, 1e-4f);
    // More than the link has left: the excess is harmless and the link ends dead, without
    // segments.
    link->shrink(100.0f);
    EXPECT_TRUE(link->segments.empty());
    EXPECT_EQ(link->state, LinkDead);
}

TEST_F(LinkTest, VeryLongLegContinuesInAFreshSegment)
{
    Race* slow = addRace(1.0f, 1.0f, 0.01f);
    Tree* crawler = createTree(slow, addPlanet({0, 10}, 0.5f), 2.0f, {1, 0});
    Planet* goal = addPlanet({6, 10}, 0.5f);
    ASSERT_TRUE(crawler->startLink(goal));
    Link* link = crawler->outgoing.back();
    // The way of 5 in steps of 0.00015 takes about 33,000 steps, so the bound leaves room to
    // arrive.
    for (int i = 0; i < 60000 && link->state == LinkGrowing; ++i)
        link->grow(0.01f * 0.015f);
    ASSERT_EQ(link->state, LinkConnected);
    ASSERT_GE(link->segments.size(), 2u);
    EXPECT_EQ(static_cast<int>(link->segments[0]->points.size()), LinkSegment::MaxPoints);
    // Still leg 0: the second segment was opened because the first was full, not because the route
    // goes on to another leg. The point where they meet is in both, so the line has no gap.
    EXPECT_EQ(link->segments[1]->leg, 0);
    EXPECT_EQ(link->segments[1]->points.front(), link->segments[0]->points.back());
    for (const LinkSegment* segment : link->segments)
        EXPECT_LE(static_cast<int>(segment->points.size()), LinkSegment::MaxPoints);
}

struct Hit {
    Link* link;
    int segment;
    int point;
};

bool recordHit(Link& link, int segment, int point, void* context)
{
    // The context must be the address of a std::vector<Hit>; the cast from void* checks nothing.
    static_cast<std::vector<Hit>*>(context)->push_back({&link, segment, point});
    return true;
}

bool stopAtFirst(Link& link, int segment, int point, void* context)
{
    recordHit(link, segment, point, context);
    // False ends the search, true lets it go on to the next link.
    return false;
}

bool cutAndRecord(Link& link, int segment, int point, void* context)
{
    // The cut comes while the search is still running, so the list of links grows under it.
    link.cut(segment, point);
    return recordHit(link, segment, point, context);
}

TEST_F(LinkTest, LinksNearAPointAreFoundOnceEach)
{
    Link* across = growFor(away, 60);             // along y = 0 from x = 0.5
    Link* up = growFor(addPlanet({0, 3}, 0.5f), 60); // leaves the foot too
    growFor(addPlanet({-3, 0}, 0.5f), 60);
    const Vec2 foot = tree->crown.root->start;

    std::vector<Hit> hits;
    forEachLinkNear(foot, 0.05f, recordHit, &hits);
    // The radius of 0.05 also covers points 1 to 3 of a link, at 0.015 apart, yet a link is
    // reported once, at the first place found.
    ASSERT_EQ(hits.size(), 3u); // all three start at the foot: one hit each, at point 0
    for (const Hit& hit : hits)
        EXPECT_EQ(hit.point, 0);

    hits.clear();
    const Vec2 onFirst = across->segments[0]->points[40];
    // Point 40 is 0.004 away and its neighbours about 0.0155, so with a radius of 0.005 it is the
    // one point in range.
    forEachLinkNear(onFirst + Vec2{0.0f, 0.004f}, 0.005f, recordHit, &hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].link, across);
    EXPECT_EQ(hits[0].point, 40);

    // Between two points, the hit is the later one.
    hits.clear();
    const Vec2 a = across->segments[0]->points[20];
    const Vec2 b = across->segments[0]->points[21];
    // The middle is 0.0075 from either point, beyond the radius, so the hit has to come from the
    // line between them.
    forEachLinkNear((a + b) * 0.5f, 0.005f, recordHit, &hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].point, 21);

    hits.clear();
    forEachLinkNear(foot, 0.05f, stopAtFirst, &hits);
    EXPECT_EQ(hits.size(), 1u);

    // Cutting makes new pieces during the search; they are not visited.
    hits.clear();
    const std::size_t before = links.size();
    forEachLinkNear(up->segments[0]->points[30], 0.01f, cutAndRecord, &hits);
    forEachLinkNear(foot + Vec2{0.2f, 0.0f}, 0.02f, cutAndRecord, &hits);
    // A new piece ends at the cut, inside the search radius; visiting it would have added a hit.
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_EQ(links.size(), before + 2);
}

} // namespace
} // namespace verda
