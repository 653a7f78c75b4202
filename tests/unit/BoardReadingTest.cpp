// What the board tells the player while a level is played: why a drop did nothing, each
// planet's shares of its room, which planet shows its ring, and the markers of a rival's last
// trees.
#include "WorldChapterFixture.h"

#include "play/CameraGlide.h"
#include "play/DropWords.h"
#include "play/PlanetInfo.h"
#include "play/RivalMarkers.h"
#include "play/ViewPlacement.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace verda {
namespace {

constexpr int Width = 800;
constexpr int Height = 600;

// A still camera at zoom 0.5 round the origin: one world unit is 150 pixels.
struct Pixel {
    int x, y;
};
constexpr Pixel pixelOf(float wx, float wy)
{
    return {static_cast<int>(400.0f + wx * 150.0f), static_cast<int>(300.0f - wy * 150.0f)};
}

// The player's tree on A; B and C empty; a small planet S (room 4) far from T, which no link
// from S can reach; Z holds a tree of the player's with no wood yet.
constexpr const char* Drops = "{ races: [{ grow: 1.0 }, { grow: 1.0 }],"
                              "  planets: [{ position: [-1, 0], radius: 0.3, trees: [{ size: 0.3 }] },"
                              "            { position: [1, 0], radius: 0.3 },"
                              "            { position: [0, 1.2], radius: 0.3 },"
                              "            { position: [-2.2, -1.5], radius: 0.2, trees: [{ size: 0.3 }] },"
                              "            { position: [2.2, 1.5], radius: 0.3 },"
                              "            { position: [1, -1.2], radius: 0.3, trees: [{ size: 0 }] },"
                              "            { position: [2.3, -1.6], radius: 0.3, trees: [{ race: 1, size: 0.3 }] }],"
                              "  scale: 0.5 }";
constexpr Pixel OnA = pixelOf(-1.0f, 0.0f);
constexpr Pixel OnB = pixelOf(1.0f, 0.0f);
constexpr Pixel OnC = pixelOf(0.0f, 1.2f);
constexpr Pixel OnS = pixelOf(-2.2f, -1.5f);
constexpr Pixel OnT = pixelOf(2.2f, 1.5f);
constexpr Pixel OnZ = pixelOf(1.0f, -1.2f);
constexpr Pixel Empty = pixelOf(0.0f, -1.0f);

class BoardReadingTest : public WorldChapterFixture {
protected:
    void SetUp() override
    {
        WorldChapterFixture::SetUp();
        world.resize(Width, Height);
    }
    void load(const char* level = Drops)
    {
        ASSERT_TRUE(world.loadLevelText(level));
        world.ai().suspend();
    }
    std::size_t linkCount() const
    {
        std::size_t count = 0;
        for (const Tree* tree : world.player()->trees)
            count += tree->outgoing.size();
        return count;
    }
    void press(Pixel at) { world.pointerDown(0, at.x, at.y); }
    void move(Pixel at) { world.pointerMove(0, at.x, at.y); }
    void release(Pixel at) { world.pointerUp(0, at.x, at.y); }
};

// Each rule that refuses a drop, one drag each: grey before the release, with the word and a
// ring round the planet under the pointer; after it no link, and the word by that planet.
TEST_F(BoardReadingTest, RefusedDropsSayWhichRuleRefusedThem)
{
    enum Setup { Plain, GrowingToB, LinkedToB, GrowingToC };
    struct Case {
        const char* what;
        Setup setup;
        std::vector<Pixel> drag; // pressed at the first, moved through the others, released at the last
        int planet;              // where the word shows
        LinkVerdict verdict;
        const char* word;
    };
    const Case cases[] = {
        {"a link to B is on its way", GrowingToB, {OnA, OnB}, 1, LinkVerdict::AlreadyGrowing, "already growing there"},
        {"the link to B has arrived", LinkedToB, {OnA, OnB}, 1, LinkVerdict::AlreadyLinked, "already linked"},
        {"only a link arrives at C: no tree to grow from", GrowingToC, {OnC, OnB}, 1, LinkVerdict::NoTree,
         "no tree to grow from"},
        {"T lies beyond S's room", Plain, {OnS, OnT}, 4, LinkVerdict::OutOfReach, "out of reach"},
        {"Z's tree has no wood to pay for a link", Plain, {OnZ, OnB}, 1, LinkVerdict::NoWood, "not enough wood"},
        {"out and back onto its own planet", Plain, {OnA, Empty, OnA}, 0, LinkVerdict::SamePlanet, "same planet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load();
        Tree* a = planets[0]->trees.at(0);
        if (c.setup == GrowingToB) {
            ASSERT_TRUE(a->startLink(planets[1]));
        }
        if (c.setup == LinkedToB) {
            ASSERT_NE(connect(a, planets[1]), nullptr);
        }
        if (c.setup == GrowingToC) {
            ASSERT_TRUE(a->startLink(planets[2]));
        }
        const std::size_t links = linkCount();
        press(c.drag.front());
        for (std::size_t i = 1; i < c.drag.size(); ++i)
            move(c.drag[i]);
        Planet* target = planets[static_cast<std::size_t>(c.planet)];
        if (c.verdict != LinkVerdict::SamePlanet) {
            EXPECT_EQ(world.gestureMode(), GestureDragging) << "grey";
            EXPECT_EQ(world.gestures().verdict(), c.verdict);
            const BoardOverlay::Word& before = world.boardReading().compose().word;
            ASSERT_NE(before.text, nullptr);
            EXPECT_STREQ(before.text, c.word);
            EXPECT_TRUE(before.outline);
        }
        release(c.drag.back());
        world.update(20);
        EXPECT_EQ(linkCount(), links) << "nothing started, nothing withdrawn";
        EXPECT_EQ(world.gestures().lastRefusal().planet, target);
        EXPECT_EQ(world.gestures().lastRefusal().verdict, c.verdict);
        const BoardOverlay::Word& after = world.boardReading().compose().word;
        ASSERT_NE(after.text, nullptr);
        EXPECT_STREQ(after.text, c.word);
        EXPECT_FALSE(after.outline);
        const Vec2 centre = ViewPlacement::of(world).toView(target->position);
        EXPECT_NEAR(after.centre.x, centre.x, 1e-5f);
        EXPECT_NEAR(after.centre.y, centre.y, 1e-5f);
    }
}

// Drops the rules allow say nothing, and the word of a refused one fades and goes.
TEST_F(BoardReadingTest, WordsAreForRefusalsAloneAndFade)
{
    for (LinkVerdict verdict : {LinkVerdict::Starts, LinkVerdict::WithdrawsBack})
        EXPECT_EQ(refusalWord(verdict), nullptr);
    load();
    press(OnA);
    move(OnB);
    EXPECT_EQ(world.gestureMode(), GestureLinkTarget);
    EXPECT_EQ(world.boardReading().compose().word.text, nullptr) << "green: nothing to explain";
    release(OnB);
    world.update(20);
    EXPECT_EQ(world.boardReading().compose().word.text, nullptr);

    press(OnA);
    move(OnB);
    release(OnB); // the link is on its way now
    world.update(20);
    ASSERT_NE(world.boardReading().compose().word.text, nullptr);
    const int hold = BoardReading::WordHoldMilliseconds;
    const int fade = BoardReading::WordFadeMilliseconds;
    world.boardReading().update(hold);
    EXPECT_FLOAT_EQ(world.boardReading().compose().word.alpha, 1.0f);
    world.boardReading().update(fade / 2);
    EXPECT_NEAR(world.boardReading().compose().word.alpha, 0.5f, 0.05f);
    world.boardReading().update(fade);
    EXPECT_EQ(world.boardReading().compose().word.text, nullptr);
}

// A planet shared by two races: each tree's share of the capacity is its size over it, the
// rest is free; more than the room between them shows as all of it.
TEST_F(BoardReadingTest, RingSharesFollowTheTreesSizes)
{
    const struct {
        const char* what;
        float first, second; // start sizes as shares of the room; negative: no tree
        float firstShare, secondShare, free;
    } cases[] = {
        {"two races with room to spare", 0.4f, 0.2f, 0.4f, 0.2f, 0.4f},
        {"one race alone", 0.3f, -1.0f, 0.3f, 0.0f, 0.7f},
        {"nobody", -1.0f, -1.0f, 0.0f, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world.clearLevel();
        Race* player = addRace();
        Race* rival = addRace();
        Planet* planet = addPlanet({0.0f, 0.0f}, 0.5f); // room 25
        Tree* first = c.first >= 0.0f ? createTree(player, planet, c.first * planet->capacity, {0.0f, 1.0f}) : nullptr;
        Tree* second = c.second >= 0.0f ? createTree(rival, planet, c.second * planet->capacity, {0.0f, -1.0f}) : nullptr;
        PlanetInfo info;
        info.read(*planet);
        ASSERT_EQ(info.shares().size(), static_cast<std::size_t>((first != nullptr) + (second != nullptr)));
        float held = 0.0f;
        for (const PlanetInfo::Share& share : info.shares()) {
            EXPECT_FLOAT_EQ(share.share, share.tree->size / planet->capacity) << "its size over the room";
            EXPECT_NEAR(share.share, share.tree == first ? c.firstShare : c.secondShare, 0.01f);
            held += share.share;
        }
        EXPECT_FLOAT_EQ(info.freeRoom(), 1.0f - held);
        EXPECT_NEAR(info.freeRoom(), c.free, 0.01f);
    }
    // Two trees holding more than the room for a step: shares of all of it, in their ratio.
    world.clearLevel();
    Race* player = addRace();
    Race* rival = addRace();
    Planet* planet = addPlanet({0.0f, 0.0f}, 0.5f);
    Tree* big = createTree(player, planet, 20.0f, {0.0f, 1.0f});
    Tree* small = createTree(rival, planet, 10.0f, {0.0f, -1.0f});
    PlanetInfo info;
    info.read(*planet);
    ASSERT_EQ(info.shares().size(), 2u);
    EXPECT_NEAR(info.shares()[0].share + info.shares()[1].share, 1.0f, 1e-6f);
    EXPECT_NEAR(info.shares()[0].share / info.shares()[1].share, big->size / small->size, 1e-4f);
    EXPECT_FLOAT_EQ(info.freeRoom(), 0.0f);
}

TEST_F(BoardReadingTest, SizesAndRichnessReadShortly)
{
    const struct {
        float value;
        const char* size;
        const char* richness;
    } cases[] = {
        {0.0f, "0.0", "\xC3\x97" "0"},  {0.34f, "0.3", "\xC3\x97" "0.34"}, {1.0f, "1.0", ""},
        {1.4f, "1.4", "\xC3\x97" "1.4"}, {9.94f, "9.9", "\xC3\x97" "9.94"}, {9.96f, "10", "\xC3\x97" "9.96"},
        {12.4f, "12", "\xC3\x97" "12.4"}, {1.25f, "1.2", "\xC3\x97" "1.25"},
    };
    std::string text;
    for (const auto& c : cases) {
        PlanetInfo::formatSize(c.value, text);
        EXPECT_EQ(text, c.size) << c.value;
        PlanetInfo::formatRichness(c.value, text);
        EXPECT_EQ(text, c.richness) << c.value;
    }
}

// The mouse resting on a planet shows its ring after 0.3 s, a finger held still on one after
// 0.5 s; the ring goes when the pointer leaves or a drag begins. Tab shows every ring on
// screen while it is held.
TEST_F(BoardReadingTest, WhichPlanetShowsItsRing)
{
    enum Kind { Rest, Press, Move, Release, Wait };
    struct Step {
        Kind kind;
        Pixel at;
        int ms = 0;
    };
    struct Case {
        const char* what;
        bool touch;
        std::vector<Step> steps;
        int planet; // whose ring shows (-1: none)
    };
    const Case cases[] = {
        {"the mouse rests on B a moment too short", false, {{Rest, OnB}, {Wait, {}, 290}}, -1},
        {"the mouse rests on B long enough", false, {{Rest, OnB}, {Wait, {}, 150}, {Wait, {}, 150}}, 1},
        {"and then leaves it", false, {{Rest, OnB}, {Wait, {}, 400}, {Rest, Empty}, {Wait, {}, 20}}, -1},
        {"moving on to C starts over", false, {{Rest, OnB}, {Wait, {}, 200}, {Rest, OnC}, {Wait, {}, 200}}, -1},
        {"a drag from A hides A's ring", false, {{Rest, OnA}, {Wait, {}, 400}, {Press, OnA}, {Wait, {}, 20}}, -1},
        {"a finger held still on B", true, {{Press, OnB}, {Wait, {}, 500}}, 1},
        {"not yet", true, {{Press, OnB}, {Wait, {}, 480}}, -1},
        {"held on the player's own planet too", true, {{Press, OnA}, {Move, {OnA.x + 5, OnA.y}}, {Wait, {}, 500}}, 0},
        {"a finger that pans is not holding", true, {{Press, OnB}, {Move, {OnB.x + 30, OnB.y}}, {Wait, {}, 600}}, -1},
        {"lifted, it shows no more", true, {{Press, OnB}, {Wait, {}, 600}, {Release, OnB}, {Wait, {}, 20}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load();
        mouseInput = !c.touch;
        world.boardReading().forgetLevel();
        for (const Step& step : c.steps) {
            if (step.kind == Rest || step.kind == Move)
                move(step.at);
            else if (step.kind == Press)
                press(step.at);
            else if (step.kind == Release)
                release(step.at);
            else
                world.boardReading().update(step.ms);
        }
        Planet* expected = c.planet < 0 ? nullptr : planets[static_cast<std::size_t>(c.planet)];
        EXPECT_EQ(world.boardReading().hoveredPlanet(), expected);
        EXPECT_EQ(world.boardReading().compose().rings.size(), expected ? 1u : 0u);
        release(Empty);
        mouseInput = true;
    }

    load();
    const ViewPlacement view = ViewPlacement::of(world);
    std::size_t onScreen = 0;
    for (const Planet* planet : planets)
        onScreen += view.shows(planet->position, planet->radius);
    ASSERT_GT(onScreen, 3u);
    world.keyDown(BoardReading::RingsKey);
    EXPECT_EQ(world.boardReading().compose().rings.size(), onScreen);
    world.keyUp(BoardReading::RingsKey);
    EXPECT_TRUE(world.boardReading().compose().rings.empty());
}

// A rival down to its last three trees: each one off screen gets a marker at the edge toward
// it, out of the top right corner; a press on it takes the view there.
TEST_F(BoardReadingTest, MarkersPointAtARivalsLastTreesOffScreen)
{
    // The view spans 2.67 world units to each side and 2 up and down; the rival's trees lie
    // beyond it to the right and up right, and one on screen.
    const std::string level = "{ races: [{ grow: 1.0 }, { grow: 1.0 }],"
                              "  planets: [{ position: [0, 0], radius: 0.3, trees: [{ size: 0.3 }] },"
                              "            { position: [6, 0], radius: 0.3, trees: [{ race: 1, size: 0.3 }] },"
                              "            { position: [6, 6], radius: 0.3, trees: [{ race: 1, size: 0.3 }] },"
                              "            { position: [1, 1], radius: 0.3, trees: [{ race: 1, size: 0.3 }] }";
    load((level + "], scale: 0.5 }").c_str());
    const BoardOverlay& overlay = world.boardReading().compose();
    ASSERT_EQ(overlay.markers.size(), 2u);
    const float aspect = 800.0f / 600.0f;
    const BoardOverlay::Marker& right = overlay.markers[0];
    EXPECT_NEAR(right.at.x, aspect - RivalMarkers::Inset, 1e-5f);
    EXPECT_NEAR(right.at.y, 0.0f, 1e-5f);
    EXPECT_NEAR(right.direction.x, 1.0f, 1e-5f);
    EXPECT_EQ(right.color, races[1]->color);
    const BoardOverlay::Marker& upRight = overlay.markers[1];
    EXPECT_FALSE(upRight.at.x > aspect - RivalMarkers::CornerWidth && upRight.at.y > 1.0f - RivalMarkers::CornerHeight)
        << "clear of the speed control's corner";
    EXPECT_GT(upRight.direction.x, 0.0f);
    EXPECT_GT(upRight.direction.y, 0.0f);

    // A press on the marker glides the view to the tree's planet, and takes the press.
    const int x = static_cast<int>((right.at.x / aspect + 1.0f) * 0.5f * Width);
    const int y = static_cast<int>((1.0f - right.at.y) * 0.5f * Height);
    EXPECT_TRUE(world.pointerDown(0, x, y));
    EXPECT_EQ(world.gestureMode(), GestureIdle);
    world.pointerUp(0, x, y);
    world.boardReading().update(CameraGlide::Milliseconds / 2);
    EXPECT_GT(world.camera().x, 3.0f) << "most of the way, easing out";
    EXPECT_LT(world.camera().x, 6.0f);
    world.boardReading().update(CameraGlide::Milliseconds);
    EXPECT_NEAR(world.camera().x, 6.0f, 1e-4f);
    EXPECT_NEAR(world.camera().y, 0.0f, 1e-4f);

    // A fourth tree: the race is not down to its last ones.
    load((level + ", { position: [-6, 0], radius: 0.3, trees: [{ race: 1, size: 0.3 }] }], scale: 0.5 }").c_str());
    EXPECT_TRUE(world.boardReading().compose().markers.empty());
}

} // namespace
} // namespace verda
