// The player's gestures in a level, driven by pointer events as the window delivers them:
// what mode each sequence leaves, what move it made and where it left the camera.
#include "FakeClock.h"
#include "WorldChapterFixture.h"

#include "app/Game.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace verda {
namespace {

// Half the height, 300 pixels, is one view unit, and a world unit is zoom view units: 0.5 * 300
// gives the 150 pixels used below.
constexpr int Width = 800;
constexpr int Height = 600;

// Three planets in a row under a still camera at zoom 0.5: one world unit is 150 pixels and
// the origin is the window's centre. The player's tree stands on A; B and C are empty.
constexpr const char* Row = "{ races: [{ grow: 1.0 }, { grow: 1.0 }],"
                            "  planets: [{ position: [-1, 0], radius: 0.3, trees: [{ size: 0.3 }] },"
                            "            { position: [1, 0], radius: 0.3 },"
                            "            { position: [0, 1.2], radius: 0.3 },"
                            "            { position: [3, -1], radius: 0.3, trees: [{ race: 1, size: 0.3 }] }],"
                            "  scale: 0.5 }";

// The level's box: the planets widened by their radius.
constexpr float MinX = -1.3f, MaxX = 3.3f, MinY = -1.3f, MaxY = 1.5f;

// The window pixel where a world point is drawn while the view is not turned.
struct Pixel {
    int x, y;
};
constexpr Pixel pixelOf(float wx, float wy)
{
    return {static_cast<int>(400.0f + wx * 150.0f), static_cast<int>(300.0f - wy * 150.0f)};
}
constexpr Pixel OnA = pixelOf(-1.0f, 0.0f);
constexpr Pixel OnB = pixelOf(1.0f, 0.0f);
constexpr Pixel OnC = pixelOf(0.0f, 1.2f);
constexpr Pixel Empty = pixelOf(0.0f, -1.0f);
// Inside B by its inner rim at zoom 0.5; three wheel turns forward (zoom 0.864) leave it over
// empty space, beyond the pick radius.
constexpr Pixel NearBsInnerRim = {512, 300};

// Wheel: a turn of the mouse wheel (the key 4 forward, 5 backward, as `pointer`).
enum Kind { Press, Move, Release, Wheel };
struct Event {
    Kind kind;
    int pointer;
    Pixel at;
    // 0 leaves the clock where it is, so an event without a time happens at the same moment as the
    // one before.
    uint32_t time = 0;
};

// What the level holds before the events, besides the player's tree on A.
enum LevelSetup {
    Plain,
    Linked,     // A's link to B has arrived and planted a tree there
    LinkedBack, // and B's tree has a link back to A
    Growing,    // A's link to C is on its way: C has the player's link arriving, no tree
};

struct GestureCase {
    const char* what;
    LevelSetup setup;
    bool touch;
    std::vector<Event> events;
    int mode;
    int linksAToB;    // A's tree's links targeting B afterwards
    int linksBackToA; // B's tree's links targeting A afterwards (-1: B has no tree)
    int linksAToC;
    // Ripples since the events began: one for a link started or a cut made, none for a drop that
    // makes no move.
    std::size_t ripples;
    // A pan moves the camera against the pointer by pixels / 150 and stops at the box above: 4000
    // pixels would be 26.7 units. A pinch moves it by the midpoint's travel at the new zoom:
    // fingers at 350 and 450 going to 250 and 450 shift the midpoint from 400 to 350, and at zoom
    // 1 that is 50 / 300.
    Vec2 camera;
    // Scales with the distance between the fingers: 100 to 200 pixels takes 0.5 to 1.0. Two
    // fingers on one pixel give no distance to divide by, so the zoom waits and the first move
    // apart sets the base.
    float zoom;
};

class GesturesTest : public WorldChapterFixture {
protected:
    void SetUp() override
    {
        WorldChapterFixture::SetUp();
        world.resize(Width, Height);
        world.gestures().setClock(test::FakeClock::read);
        test::FakeClock::time = 1000;
    }
    void TearDown() override
    {
        mouseInput = true;
        WorldChapterFixture::TearDown();
    }

    void load(LevelSetup setup)
    {
        // Loading again gives each case fresh links, camera and zoom, whatever the one before
        // left.
        ASSERT_TRUE(world.loadLevelText(Row));
        // The fourth planet has a tree of another race; with the AI suspended, the links change
        // only through the setup and the player's gestures.
        world.ai().suspend();
        // Cleared before the setup makes its links; those add no ripples of their own, so the
        // cases can expect exact counts.
        world.ripples().clear();
        Tree* a = planets[0]->trees.at(0);
        if (setup == Linked || setup == LinkedBack) {
            ASSERT_NE(connect(a, planets[1]), nullptr);
            ASSERT_EQ(a->outgoing.back()->state, LinkConnected);
        }
        if (setup == LinkedBack) {
            // Needs the tree that A's link planted on B, so it must come after the connect above.
            ASSERT_NE(connect(planets[1]->treeOf(world.player()), planets[0]), nullptr);
        }
        if (setup == Growing) {
            ASSERT_TRUE(a->startLink(planets[2]));
        }
    }

    void play(const std::vector<Event>& events)
    {
        for (const Event& e : events) {
            if (e.time)
                test::FakeClock::time = e.time;
            if (e.kind == Press)
                world.pointerDown(e.pointer, e.at.x, e.at.y);
            else if (e.kind == Move)
                world.pointerMove(e.pointer, e.at.x, e.at.y);
            else if (e.kind == Wheel)
                world.keyDown(e.pointer);
            else
                world.pointerUp(e.pointer, e.at.x, e.at.y);
        }
    }

    static int linksTo(const Planet* from, const Planet* to, const Race* race)
    {
        const Tree* tree = from->treeOf(race);
        if (!tree)
            return -1;
        int count = 0;
        // A withdrawn link stops counting at once: the cut cases expect 0 with no update in
        // between.
        for (const Link* link : tree->outgoing)
            count += link->target == to ? 1 : 0;
        return count;
    }
};

TEST_F(GesturesTest, SequencesLeaveTheirModeMoveAndCamera)
{
    const Vec2 still{0.0f, 0.0f};
    // Pixels 30 to the right move the view 0.2 world units: the content follows the pointer.
    const GestureCase cases[] = {
        {"a press on the player's planet drags", Plain, false,
         {{Press, 0, OnA}}, GestureDragging, 0, -1, 0, 0, still, 0.5f},
        {"over an empty planet the release would link", Plain, false,
         {{Press, 0, OnA}, {Move, 0, OnB}}, GestureLinkTarget, 0, -1, 0, 0, still, 0.5f},
        {"the release over it starts the link", Plain, false,
         {{Press, 0, OnA}, {Move, 0, OnB}, {Release, 0, OnB}}, GestureIdle, 1, -1, 0, 1, still, 0.5f},
        {"a release lands where pointer 0 last moved, not where the up says", Plain, false,
         {{Press, 0, OnA}, {Move, 0, OnB}, {Release, 0, Empty}}, GestureIdle, 1, -1, 0, 1, still, 0.5f},
        {"a drop outside any planet does nothing", Plain, false,
         {{Press, 0, OnA}, {Move, 0, OnB}, {Move, 0, Empty}, {Release, 0, Empty}}, GestureIdle, 0, -1, 0, 0, still, 0.5f},
        {"with the touch of a finger as well", Plain, true,
         {{Press, 0, OnA}, {Move, 0, OnB}, {Release, 0, OnB}}, GestureIdle, 1, -1, 0, 1, still, 0.5f},
        {"a link that exists already: grey, and nothing on release", Linked, false,
         {{Press, 0, OnA}, {Move, 0, OnB}}, GestureDragging, 1, 0, 0, 0, still, 0.5f},
        {"...and its release changes nothing", Linked, false,
         {{Press, 0, OnA}, {Move, 0, OnB}, {Release, 0, OnB}}, GestureIdle, 1, 0, 0, 0, still, 0.5f},
        {"the wheel takes the planet from under a still pointer: grey again", Plain, false,
         {{Press, 0, OnA}, {Move, 0, NearBsInnerRim}, {Wheel, 4, {}}, {Wheel, 4, {}}, {Wheel, 4, {}}},
         GestureDragging, 0, -1, 0, 0, still, 0.864f},
        {"...and its release starts nothing", Plain, false,
         {{Press, 0, OnA}, {Move, 0, NearBsInnerRim}, {Wheel, 4, {}}, {Wheel, 4, {}}, {Wheel, 4, {}}, {Release, 0, NearBsInnerRim}},
         GestureIdle, 0, -1, 0, 0, still, 0.864f},
        {"backward along a link: a cut", LinkedBack, false,
         {{Press, 0, OnA}, {Move, 0, OnB}}, GestureCut, 1, 1, 0, 0, still, 0.5f},
        {"the cut's release withdraws the link back", LinkedBack, false,
         {{Press, 0, OnA}, {Move, 0, OnB}, {Release, 0, OnB}}, GestureIdle, 1, 0, 0, 1, still, 0.5f},
        {"from a planet a link is growing to, backward: a cut", Growing, false,
         {{Press, 0, OnC}, {Move, 0, OnA}}, GestureCut, 0, -1, 1, 0, still, 0.5f},
        {"and its release withdraws the growing link", Growing, false,
         {{Press, 0, OnC}, {Move, 0, OnA}, {Release, 0, OnA}}, GestureIdle, 0, -1, 0, 1, still, 0.5f},
        {"from there to an empty planet: nothing to start from it", Growing, false,
         {{Press, 0, OnC}, {Move, 0, OnB}, {Release, 0, OnB}}, GestureIdle, 0, -1, 1, 0, still, 0.5f},
        {"a press on a planet without the player pans", Plain, false,
         {{Press, 0, OnB}, {Move, 0, {OnB.x + 30, OnB.y}}}, GesturePan, 0, -1, 0, 0, {-0.2f, 0.0f}, 0.5f},
        {"a press on empty space pans", Plain, false,
         {{Press, 0, Empty}, {Move, 0, {Empty.x - 30, Empty.y + 15}}}, GesturePan, 0, -1, 0, 0, {0.2f, 0.1f}, 0.5f},
        {"the pan stops at the level's bounds", Plain, false,
         {{Press, 0, Empty}, {Move, 0, {Empty.x + 4000, Empty.y - 4000}}}, GesturePan, 0, -1, 0, 0, {MinX, MinY}, 0.5f},
        {"and at the other corner", Plain, false,
         {{Press, 0, Empty}, {Move, 0, {Empty.x - 4000, Empty.y + 4000}}}, GesturePan, 0, -1, 0, 0, {MaxX, MaxY}, 0.5f},
        {"the right button pans, even from a planet", Plain, false,
         {{Press, 1, OnA}, {Move, 1, {OnA.x + 30, OnA.y}}}, GesturePan, 0, -1, 0, 0, {-0.2f, 0.0f}, 0.5f},
        {"the right button's release ends the pan", Plain, false,
         {{Press, 1, OnA}, {Move, 1, {OnA.x + 30, OnA.y}}, {Release, 1, OnA}}, GestureIdle, 0, -1, 0, 0, {-0.2f, 0.0f}, 0.5f},
        {"the right button during a drag pans", Plain, false,
         {{Press, 0, OnA}, {Press, 1, OnB}, {Move, 1, {OnB.x + 30, OnB.y}}}, GesturePan, 0, -1, 0, 0, {-0.2f, 0.0f}, 0.5f},
        {"a second finger landing on a one-finger pan: the view goes on from where it is", Plain, true,
         {{Press, 0, Empty}, {Move, 0, {Empty.x + 30, Empty.y}}, {Press, 1, OnB}, {Move, 0, {Empty.x + 60, Empty.y}}},
         GesturePan, 0, -1, 0, 0, {-0.4f, 0.0f}, 0.5f},
        {"a second finger landing on a drag: the view does not jump by the drag's length", Plain, true,
         {{Press, 0, OnA}, {Move, 0, OnB}, {Press, 1, OnC}, {Move, 0, {OnB.x + 30, OnB.y}}},
         GesturePan, 0, -1, 0, 0, {-0.2f, 0.0f}, 0.5f},
        {"and the drag it ended makes no link on release", Plain, true,
         {{Press, 0, OnA}, {Move, 0, OnB}, {Press, 1, OnC}, {Release, 1, OnC}, {Release, 0, OnB}},
         GestureIdle, 0, -1, 0, 0, still, 0.5f},
        {"a second finger pans on its press", Plain, true,
         {{Press, 0, Empty}, {Press, 1, OnB}}, GesturePan, 0, -1, 0, 0, still, 0.5f},
        {"and pinches from its first move", Plain, true,
         {{Press, 0, Empty}, {Press, 1, OnB}, {Move, 1, OnB}}, GesturePinch, 0, -1, 0, 0, still, 0.5f},
        {"a pinch from 100 to 200 pixels doubles the zoom about the fingers' midpoint", Plain, true,
         {{Press, 0, {350, 300}}, {Press, 1, {450, 300}}, {Move, 1, {450, 300}}, {Move, 0, {250, 300}}},
         GesturePinch, 0, -1, 0, 0, {50.0f / 300.0f, 0.0f}, 1.0f},
        {"from 200 to 100 pixels halves it", Plain, true,
         {{Press, 0, {300, 300}}, {Press, 1, {500, 300}}, {Move, 1, {500, 300}}, {Move, 0, {400, 300}}},
         GesturePinch, 0, -1, 0, 0, {-50.0f / (300.0f * 0.25f), 0.0f}, 0.25f},
        {"the second finger's moves only record where it is", Plain, true,
         {{Press, 0, {350, 300}}, {Press, 1, {450, 300}}, {Move, 1, {450, 300}}, {Move, 1, {650, 300}}},
         GesturePinch, 0, -1, 0, 0, still, 0.5f},
        {"two fingers on one pixel: the zoom waits until they part", Plain, true,
         {{Press, 0, {400, 300}}, {Press, 1, {400, 300}}, {Move, 1, {400, 300}}, {Move, 0, {300, 300}}},
         GesturePinch, 0, -1, 0, 0, still, 0.5f},
        {"and then pinches from where they parted", Plain, true,
         {{Press, 0, {400, 300}}, {Press, 1, {400, 300}}, {Move, 1, {400, 300}}, {Move, 0, {300, 300}},
          {Move, 0, {200, 300}}},
         GesturePinch, 0, -1, 0, 0, {50.0f / 300.0f, 0.0f}, 1.0f},
        {"with the mouse the right button's moves pan, never pinch", Plain, false,
         {{Press, 0, Empty}, {Press, 1, {400, 300}}, {Move, 1, {400, 330}}}, GesturePan, 0, -1, 0, 0, {0.0f, 0.2f}, 0.5f},
        {"the finger's release ends the pinch", Plain, true,
         {{Press, 0, {350, 300}}, {Press, 1, {450, 300}}, {Move, 1, {450, 300}}, {Move, 0, {250, 300}}, {Release, 1, {450, 300}}},
         GestureIdle, 0, -1, 0, 0, {50.0f / 300.0f, 0.0f}, 1.0f},
        {"pointer 2 is refused", Plain, false, {{Press, 2, OnA}}, GestureIdle, 0, -1, 0, 0, still, 0.5f},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.setup);
        mouseInput = !c.touch;
        play(c.events);
        EXPECT_EQ(world.gestureMode(), c.mode);
        EXPECT_EQ(linksTo(planets[0], planets[1], world.player()), c.linksAToB);
        EXPECT_EQ(linksTo(planets[1], planets[0], world.player()), c.linksBackToA);
        EXPECT_EQ(linksTo(planets[0], planets[2], world.player()), c.linksAToC);
        EXPECT_EQ(world.ripples().size(), c.ripples);
        EXPECT_NEAR(world.camera().x, c.camera.x, 1e-4f);
        EXPECT_NEAR(world.camera().y, c.camera.y, 1e-4f);
        EXPECT_FLOAT_EQ(world.zoom(), c.zoom);
        // Whatever happened, the next release ends it.
        world.pointerUp(0, 0, 0);
        EXPECT_EQ(world.gestureMode(), GestureIdle);
        EXPECT_EQ(world.selected(), nullptr);
        mouseInput = true;
    }
}

// The pinch's zoom keeps to its limits and stays a number however the fingers move.
TEST_F(GesturesTest, PinchZoomStaysWithinItsLimits)
{
    // a0 and a1 are where fingers 0 and 1 go down, b0 where finger 0 moves. Unclamped, the first
    // case would reach 1.5 * 200 / 100 = 3 and the second 0.15 * 100 / 200 = 0.075. Fingers that
    // meet give a ratio of 0, which ends at the lower limit.
    const struct {
        float from;
        Pixel a0, a1, b0;
        float to;
    } cases[] = {
        {1.5f, {350, 300}, {450, 300}, {250, 300}, 2.0f},
        {0.15f, {300, 300}, {500, 300}, {400, 300}, 0.1f},
        {0.5f, {300, 300}, {500, 300}, {500, 300}, 0.1f}, // the fingers meet
        {0.5f, {400, 300}, {400, 300}, {400, 300}, 0.5f}, // they never part
    };
    mouseInput = false;
    for (const auto& c : cases) {
        load(Plain);
        // Must follow load(), which puts the zoom back to the level's 0.5.
        world.setZoom(c.from);
        // The second finger's move on the spot turns the pan into a pinch, so that finger 0's move
        // zooms.
        play({{Press, 0, c.a0}, {Press, 1, c.a1}, {Move, 1, c.a1}, {Move, 0, c.b0}});
        EXPECT_TRUE(std::isfinite(world.zoom()));
        EXPECT_FLOAT_EQ(world.zoom(), c.to);
        EXPECT_TRUE(std::isfinite(world.camera().x) && std::isfinite(world.camera().y));
        world.pointerUp(0, 0, 0);
    }
}

// A level is seen as designed on a screen of 4:3 or wider: a narrower one starts it zoomed out
// so that as much of its width is in view, keeps that through a change of shape, and lets the
// zoom go as far out again.
TEST_F(GesturesTest, ANarrowerScreenSeesAsMuchOfTheLevelsWidth)
{
    const struct {
        const char* what;
        int width, height;
        float fit;
    } screens[] = {
        {"16:9", 1280, 720, 1.0f},
        {"4:3", 1024, 768, 1.0f},
        {"5:4", 1280, 1024, 0.9375f},
        {"9:16", 1080, 1920, 0.421875f},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.what);
        world.resize(screen.width, screen.height);
        load(Plain);
        EXPECT_FLOAT_EQ(world.zoom(), 0.5f * screen.fit);
        world.view().zoomBy(0.001f);
        EXPECT_FLOAT_EQ(world.zoom(), Camera::MinZoom * screen.fit);
        world.view().zoomBy(1e6f);
        EXPECT_FLOAT_EQ(world.zoom(), Camera::MaxZoom * screen.fit);
        world.setZoom(0.4f * screen.fit);
        world.resize(Width, Height);
        EXPECT_FLOAT_EQ(world.zoom(), 0.4f) << "back on a wide screen, the zoom the player chose";
    }
}

TEST_F(GesturesTest, DoubleTapWithinAQuarterSecondWithdrawsTheTreesLinks)
{
    struct Case {
        const char* what;
        LevelSetup setup;
        std::vector<Event> events;
        bool doubleTap;
    };
    const Case cases[] = {
        {"second press 200 ms after the tap's release", Linked,
         {{Press, 0, OnA, 1000}, {Release, 0, OnA, 1100}, {Press, 0, OnA, 1300}}, true},
        {"a millisecond inside the window", Linked,
         {{Press, 0, OnA, 1000}, {Release, 0, OnA, 1100}, {Press, 0, OnA, 1100 + Gestures::DoubleTapMilliseconds - 1}},
         true},
        {"exactly the window's length after: a new drag", Linked,
         {{Press, 0, OnA, 1000}, {Release, 0, OnA, 1100}, {Press, 0, OnA, 1100 + Gestures::DoubleTapMilliseconds}},
         false},
        {"300 ms after: a new drag", Linked,
         {{Press, 0, OnA, 1000}, {Release, 0, OnA, 1100}, {Press, 0, OnA, 1400}}, false},
        {"the tap may wobble on its planet before its release", Linked,
         {{Press, 0, OnA, 1000}, {Move, 0, {OnA.x + 10, OnA.y - 10}}, {Release, 0, {OnA.x + 10, OnA.y - 10}, 1100},
          {Press, 0, OnA, 1200}},
         true},
        {"a drag out to another planet and back onto its own is no tap", Linked,
         {{Press, 0, OnA, 1000}, {Move, 0, OnB}, {Move, 0, OnA}, {Release, 0, OnA, 1100}, {Press, 0, OnA, 1200}}, false},
        {"nor is one out into empty space and back", Linked,
         {{Press, 0, OnA, 1000}, {Move, 0, Empty}, {Move, 0, OnA}, {Release, 0, OnA, 1100}, {Press, 0, OnA, 1200}}, false},
        {"a drag released elsewhere is no tap", Linked,
         {{Press, 0, OnA, 1000}, {Move, 0, Empty}, {Release, 0, Empty, 1100}, {Press, 0, OnA, 1200}}, false},
        {"the second press on another planet", LinkedBack,
         {{Press, 0, OnA, 1000}, {Release, 0, OnA, 1100}, {Press, 0, OnB, 1200}}, false},
        {"any press in between disarms it", Linked,
         {{Press, 0, OnA, 1000}, {Release, 0, OnA, 1100}, {Press, 0, Empty, 1150}, {Release, 0, Empty, 1160},
          {Press, 0, OnA, 1200}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.setup);
        play(c.events);
        const Link* link = planets[0]->treeOf(world.player())->outgoing.at(0);
        EXPECT_EQ(link->state == LinkWithdrawing, c.doubleTap);
        EXPECT_EQ(world.ripples().size(), c.doubleTap ? 1u : 0u);
        EXPECT_EQ(world.gestureMode(), c.doubleTap ? GestureIdle : GestureDragging);
        world.pointerUp(0, 0, 0);
    }
}

// A tree without links of its own gives up the links feeding it; a ripple shows either way.
TEST_F(GesturesTest, DoubleTapOnATreeWithoutLinksWithdrawsTheIncomingOnes)
{
    load(Linked);
    Tree* b = planets[1]->treeOf(world.player());
    ASSERT_EQ(b->incoming.size(), 1u);
    play({{Press, 0, OnB, 1000}, {Release, 0, OnB, 1100}, {Press, 0, OnB, 1200}});
    // The link leaves B's incoming list at once, while A's outgoing list keeps it as withdrawing.
    EXPECT_TRUE(b->incoming.empty());
    EXPECT_EQ(planets[0]->trees.at(0)->outgoing.at(0)->state, LinkWithdrawing);
    EXPECT_EQ(world.ripples().size(), 1u);
    // x = 1 is B: the ripple marks the tapped planet, not A where the link starts.
    EXPECT_FLOAT_EQ(world.ripples()[0].x, 1.0f);
}

// The pick radius is 0.1 view units: 0.2 world units at zoom 0.5.
TEST_F(GesturesTest, PickFindsThePlanetUnderOrNearestTheLevelPoint)
{
    ASSERT_TRUE(world.loadLevelText("{ races: [{ grow: 1.0 }],"
                                    "  planets: [{ position: [0, 0], radius: 0.5 }, { position: [0.6, 0], radius: 0.5 },"
                                    "            { position: [3, 0], radius: 0.5 }],"
                                    "  scale: 0.5 }"));
    // The point (0.3, 0) is 0.3 from both of the first two centres, so only their order decides.
    // (-0.4, 0.4) lies 0.566 from the first centre, which is 0.066 outside its rim and within
    // reach, while the second rim is 0.577 away.
    const struct {
        const char* what;
        Vec2 point;
        int planet; // -1: none
    } cases[] = {
        {"inside both: the earlier one", {0.3f, 0.0f}, 0},
        {"on the rim", {3.5f, 0.0f}, 2},
        {"0.15 outside a rim", {3.65f, 0.0f}, 2},
        {"0.25 outside a rim", {3.75f, 0.0f}, -1},
        {"outside both: the nearer rim", {-0.4f, 0.4f}, 0},
        {"outside both, nearer the second", {1.0f, 0.4f}, 1},
    };
    for (const auto& c : cases) {
        Planet* picked = world.pickPlanet(c.point);
        EXPECT_EQ(picked, c.planet < 0 ? nullptr : planets[static_cast<std::size_t>(c.planet)]) << c.what;
    }
    world.setZoom(2.0f); // the radius is in view units: 0.05 world units now
    // 0.1 outside the rim at 3.5: near enough at zoom 0.5, too far now.
    EXPECT_EQ(world.pickPlanet({3.6f, 0.0f}), nullptr);
}

// The planet drawn under the pointer is the one picked, however the view has turned.
TEST_F(GesturesTest, RotatedViewPicksThePlanetDrawnUnderThePointer)
{
    load(Plain);
    world.setRotationSpeed(1.5707964f); // a quarter turn in one second
    // One step of 1000 ms goes directly to the chapter, past the 150 ms cap of Game::tick().
    world.update(1000);
    world.setRotationSpeed(0.0f);
    ASSERT_NEAR(world.rotation(), 1.5707964f, 1e-4f);
    // Turned a quarter counter-clockwise, A (-1, 0) is drawn below the centre and B above it.
    world.pointerDown(0, 400, 450);
    // Without the turn, pixel (400, 450) is the world point (0, -1), where no planet is: a pick
    // that ignored the rotation would find nothing.
    EXPECT_EQ(world.selected(), planets[0]);
    world.pointerMove(0, 400, 150);
    EXPECT_EQ(world.hovered(), planets[1]);
    EXPECT_EQ(world.gestureMode(), GestureLinkTarget);
    const Vec2 pointer = world.gestures().dragPoint();
    // dragPoint() is in level space with the turn undone: pixel (400, 150) comes back as B's
    // place, (1, 0).
    EXPECT_NEAR(pointer.x, 1.0f, 1e-4f);
    EXPECT_NEAR(pointer.y, 0.0f, 1e-4f);
}

// A view that turns under a still pointer: the feedback follows the planet under it now, and
// the release does what the feedback shows.
TEST_F(GesturesTest, TurningViewUnderAStillPointerKeepsTheFeedbackTrue)
{
    const struct {
        const char* what;
        float quarterTurns; // in the second the world runs
        int mode;
        int linksAToB, linksAToC;
    } cases[] = {
        {"B turns away, nothing comes under the pointer", 1.0f, GestureDragging, 0, 0},
        {"B turns away and C comes under it", -1.0f, GestureLinkTarget, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(Plain);
        play({{Press, 0, OnA}, {Move, 0, OnB}});
        ASSERT_EQ(world.gestureMode(), GestureLinkTarget);
        world.setRotationSpeed(1.5707964f * c.quarterTurns);
        world.update(1000);
        world.setRotationSpeed(0.0f);
        EXPECT_EQ(world.gestureMode(), c.mode);
        play({{Release, 0, OnB}});
        EXPECT_EQ(linksTo(planets[0], planets[1], world.player()), c.linksAToB);
        EXPECT_EQ(linksTo(planets[0], planets[2], world.player()), c.linksAToC);
    }
}

// Leaving the chapter drops the gesture: an overlay never sees a drag half done.
TEST_F(GesturesTest, LeavingTheChapterEndsTheGesture)
{
    load(Plain);
    play({{Press, 0, OnA}, {Move, 0, OnB}});
    ASSERT_EQ(world.gestureMode(), GestureLinkTarget);
    world.keyDown(27);
    EXPECT_EQ(world.state(), WorldPaused);
    world.leave();
    // The mode, both planets and the press go together, so nothing of the old drag is left for
    // later events.
    EXPECT_EQ(world.gestureMode(), GestureIdle);
    EXPECT_EQ(world.selected(), nullptr);
    EXPECT_EQ(world.hovered(), nullptr);
    EXPECT_FALSE(world.gestures().pointerDown(0));
    // A release while paused makes no move.
    play({{Press, 0, OnA}, {Move, 0, OnB}, {Release, 0, OnB}});
    // In a running level the same events start one link, as in the table above.
    EXPECT_EQ(linksTo(planets[0], planets[1], world.player()), 0);
}

} // namespace
} // namespace verda
