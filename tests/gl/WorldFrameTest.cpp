#include "FileContents.h"
#include "GlTestSupport.h"

#include "core/Random.h"
#include "display/FrameReadback.h"
#include "play/Hints.h"
#include "play/RacePalette.h"
#include "play/World.h"
#include "render/LinkMesh.h"
#include "render/MeshVertexLayout.h"
#include "render/Render.h"
#include "render/TreeMesh.h"
#include "services/Settings.h"
#include "world/Link.h"
#include "world/Planet.h"
#include "world/Race.h"
#include "world/Tree.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace verda {
namespace {

constexpr int Width = 640;
constexpr int Height = 360;

std::string fixtureLevel(const std::string& name)
{
    return test::readFile(std::string(VERDA_FIXTURES) + "/levels/" + name);
}

struct Pixel {
    int r, g, b;
};

// Two pictures of the same moment. Software rendering compiles its fast path while the first
// frames draw (docs/rendering.md, "The fast path"), and it rounds some pixels one or two levels
// differently, so the very first frames may differ from later ones that much.
bool samePicture(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 2)
            return false;
    return true;
}

// How many channels differ by more than `levels`.
std::size_t channelsApart(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int levels)
{
    std::size_t apart = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        apart += std::abs(a[i] - b[i]) > levels;
    return apart;
}

class WorldFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::glContext().ok()) << "no offscreen GL ES 2 context";
        test::ensureRenderer(Width, Height);
        resetRand();
        linkWobblePhase = 0.0f;
        world.clearLevel();
        world.resize(Width, Height);
    }
    void TearDown() override
    {
        world.clearLevel();
        world.setLevelSource(nullptr);
    }

    // Level 0 over the frame fixture, with its tutorial, recording no win.
    bool startTutorial()
    {
        world.useSettings(&scratchProgress);
        world.setLevelSource([](const std::string& entry, std::string& text) {
            text = fixtureLevel("frame.level");
            return entry == "assets/levels/level.0";
        });
        return world.startLevel(0) && world.hints();
    }

    // The same moment of the animations for every frame a test compares.
    void freezeClocks()
    {
        Render& render = Render::instance();
        render.clocks().setMoment({100.0f, 1.0f, 1.0f, 1.0f});
        render.clocks().refreshNoiseNext();
    }

    std::vector<std::uint8_t> drawFrame()
    {
        freezeClocks();
        Render::instance().drawWorld(world.scene(), nullptr, 0);
        return test::readPixels(0, 0, Width, Height);
    }

    // The window pixel (origin bottom left, as read back) where a world point is drawn.
    static Pixel at(const std::vector<std::uint8_t>& pixels, Vec2 world)
    {
        const Mat4& m = Render::instance().view().worldMatrix();
        const float x = m[0] * world.x + m[4] * world.y + m[12];
        const float y = m[1] * world.x + m[5] * world.y + m[13];
        const int px = static_cast<int>((x * 0.5f + 0.5f) * Width);
        const int py = static_cast<int>((y * 0.5f + 0.5f) * Height);
        const std::uint8_t* p = &pixels[static_cast<std::size_t>(4 * (py * Width + px))];
        return {p[0], p[1], p[2]};
    }

    World world;
    Settings scratchProgress{""}; // never the player's own
};

// A whole frame of a small level: compared with the same frame of an empty level, the
// planets and the star show where they stand, each race's crown rises over its planet in
// the race's colour, and empty space is untouched.
TEST_F(WorldFrameTest, PlanetsStarAndTreesShowWhereTheyStand)
{
    const std::vector<std::uint8_t> empty = drawFrame();
    ASSERT_TRUE(world.loadLevelText(fixtureLevel("frame.level").c_str()));
    for (int i = 0; i < 10; ++i)
        world.update(20);
    const std::vector<std::uint8_t> frame = drawFrame();

    // Summed over a small patch round the point, so a background star does not count.
    auto difference = [&](Vec2 point) {
        int sum = 0;
        for (float dx = -0.04f; dx <= 0.041f; dx += 0.02f) {
            for (float dy = -0.04f; dy <= 0.041f; dy += 0.02f) {
                const Pixel a = at(frame, {point.x + dx, point.y + dy});
                const Pixel b = at(empty, {point.x + dx, point.y + dy});
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            }
        }
        return sum / 25;
    };
    EXPECT_GT(difference({-1.2f, -0.2f}), 15) << "the first planet";
    EXPECT_GT(difference({1.2f, -0.2f}), 15) << "the second planet";
    EXPECT_GT(difference({0.0f, -1.3f}), 150) << "the star's core";
    EXPECT_LT(difference({0.0f, 1.6f}), 5) << "empty space";
    EXPECT_LT(difference({-2.5f, -1.5f}), 5) << "empty space";

    ASSERT_EQ(planets.size(), 3u);
    EXPECT_TRUE(planets[0]->visible);
    EXPECT_TRUE(planets[1]->visible);
    EXPECT_FALSE(planets[2]->visible) << "far off screen";

    // Up the middle of each crown, its race's colour dominates.
    auto crownPixels = [&](float x, bool green) {
        int count = 0;
        for (float y = 0.45f; y < 1.2f; y += 0.01f) {
            for (float dx = -0.3f; dx <= 0.3f; dx += 0.01f) {
                const Pixel p = at(frame, {x + dx, y});
                if (green ? p.g > p.r + 60 && p.g > p.b + 60 : p.r > p.g + 60 && p.r > p.b + 60)
                    ++count;
            }
        }
        return count;
    };
    EXPECT_GT(crownPixels(-1.2f, true), 40) << "the green crown";
    EXPECT_GT(crownPixels(1.2f, false), 40) << "the red crown";
    EXPECT_EQ(crownPixels(-1.2f, false), 0) << "no red over the green tree";

    // Inside each visible planet, below the tree's foot, its rootage glows in the race's
    // colour.
    auto rootagePixels = [&](float x, bool green) {
        int count = 0;
        for (float y = 0.05f; y < 0.38f; y += 0.01f) {
            for (float dx = -0.2f; dx <= 0.2f; dx += 0.01f) {
                const Pixel p = at(frame, {x + dx, y});
                if (green ? p.g > p.r + 20 && p.g > p.b + 20 : p.r > p.g + 20 && p.r > p.b + 20)
                    ++count;
            }
        }
        return count;
    };
    EXPECT_GT(rootagePixels(-1.2f, true), 40) << "the green rootage";
    EXPECT_GT(rootagePixels(1.2f, false), 40) << "the red rootage";
}

// After the graphics context is lost and made anew, set-up again brings every GL name back
// (programs, targets, textures, fonts, tree meshes) and the same frame comes out.
TEST_F(WorldFrameTest, RenewedContextDrawsTheSameFrameAgain)
{
    ASSERT_TRUE(world.loadLevelText(fixtureLevel("frame.level").c_str()));
    for (int i = 0; i < 10; ++i)
        world.update(20);
    const std::vector<std::uint8_t> before = drawFrame();

    {
        OffscreenContext renewed(Width, Height);
        ASSERT_TRUE(renewed.ok());
        Render::instance().init(Width, Height);
        const std::vector<std::uint8_t> after = drawFrame();
        EXPECT_TRUE(samePicture(before, after)) << "the frame changed with the context";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // Back to the test process's own context, renewed the same way.
    test::glContext().makeCurrent();
    Render::instance().init(Width, Height);
    EXPECT_TRUE(samePicture(before, drawFrame()));
}

// A driver may offer BGRA textures without rendering into them; the targets are then RGBA, and
// every pass of the frame draws the same picture through them.
TEST_F(WorldFrameTest, RGBATargetsDrawTheSameFrame)
{
    ASSERT_TRUE(world.loadLevelText(fixtureLevel("frame.level").c_str()));
    for (int i = 0; i < 10; ++i)
        world.update(20);
    const std::vector<std::uint8_t> bgra = drawFrame();

    FBO::allowBGRA(false);
    Render::instance().init(Width, Height);
    FBO probe;
    EXPECT_TRUE(probe.create(64, 32));
    const std::vector<std::uint8_t> rgba = drawFrame();
    // The software renderer rounds blends into the two formats a little differently (by 1 or
    // 2 mostly); a pass lost or colours swapped would differ by far more.
    ASSERT_EQ(rgba.size(), bgra.size());
    int worst = 0;
    std::size_t lit = 0;
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        worst = std::max(worst, std::abs(rgba[i] - bgra[i]));
        lit += bgra[i] > 40;
    }
    EXPECT_LE(worst, 12) << "the frame changed with RGBA targets";
    EXPECT_GT(lit, rgba.size() / 100) << "nothing to compare";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    FBO::allowBGRA(true);
    Render::instance().init(Width, Height);
}

// The window's picture as the present makes it from what the frame left it, bottom row first
// in RGBA as readPixels.
std::vector<std::uint8_t> presentedPicture(FrameReadback& readback)
{
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(Width * Height * 4));
    readback.read(Render::instance().frameToPresent(), Width, Height, picture.data(), Width * 4);
    std::vector<std::uint8_t> bottomUp(picture.size());
    for (int row = 0; row < Height; ++row)
        for (int x = 0; x < Width; ++x)
            for (int c = 0; c < 4; ++c)
                bottomUp[static_cast<std::size_t>(((Height - 1 - row) * Width + x) * 4 + c)] =
                    picture[static_cast<std::size_t>((row * Width + x) * 4 + (c == 3 ? 3 : 2 - c))];
    return bottomUp;
}

// Where the platform reads frames back, nothing is drawn into the window: the frame ends in
// the scene's target with its background apart, for the present.
TEST_F(WorldFrameTest, FrameForThePresentLeavesTheWindowAlone)
{
    ASSERT_TRUE(world.loadLevelText(fixtureLevel("frame.level").c_str()));
    for (int i = 0; i < 10; ++i)
        world.update(20);
    const std::vector<std::uint8_t> inWindow = drawFrame();

    Render& render = Render::instance();
    render.drawScreenIntoTexture(true);
    ASSERT_NE(render.screenFramebuffer(), 0u);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    drawFrame();
    EXPECT_EQ(render.frameToPresent().framebuffer, render.targets().sceneFbo().framebuffer) << "the scene is the frame";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const std::vector<std::uint8_t> windowLeft = test::readPixels(0, 0, Width, Height);
    EXPECT_TRUE(std::all_of(windowLeft.begin(), windowLeft.end(), [](std::uint8_t v) { return v == 0; }))
        << "a pass still drew into the window";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    render.drawScreenIntoTexture(false);
    EXPECT_EQ(render.screenFramebuffer(), 0u);
    EXPECT_EQ(render.frameToPresent().framebuffer, 0u);
    // Software rendering rounds a few blends into the window's surface a step differently
    // from a texture (by 3 at most); a pass lost or drawn elsewhere differs by far more.
    EXPECT_LE(test::worstDifference(inWindow, drawFrame()), 4) << "back in the window";
}

// At every scale step, a frame drawn for a platform that reads frames back ends with its scene
// as the frame and its background apart, and the present's underlay and resizing give the
// picture the composite draws into the window; what is drawn after the frame (a fade, the drag
// feedback) lands in it.
TEST_F(WorldFrameTest, FrameLeftForThePresentShowsTheSamePicture)
{
    ASSERT_TRUE(world.loadLevelText(fixtureLevel("frame.level").c_str()));
    for (int i = 0; i < 10; ++i)
        world.update(20);
    Render& render = Render::instance();
    FrameReadback readback;
    readback.start();
    const auto presented = [&] { return presentedPicture(readback); };
    Planet* source = planets[0];
    Planet* target = planets[1];
    render.setAdaptiveScale(false);
    for (const int step : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "scale step " << step);
        render.setScaleStep(step);
        drawFrame();
        const std::vector<std::uint8_t> composite = drawFrame();
        EXPECT_EQ(render.frameToPresent().framebuffer, 0u) << "drawn into the window, the composite resizes";
        drawFrame();
        render.drawFade(0.5f);
        const std::vector<std::uint8_t> compositeFaded = test::readPixels(0, 0, Width, Height);

        render.drawScreenIntoTexture(true);
        drawFrame();
        const PresentedFrame frame = render.frameToPresent();
        EXPECT_EQ(frame.framebuffer, render.targets().sceneFbo().framebuffer);
        EXPECT_EQ(frame.width, render.targets().sceneFbo().width);
        EXPECT_EQ(frame.underlay.framebuffer, render.targets().backgroundFbo().framebuffer)
            << "the background left apart";
        // The composite drawn into the window's surface rounds some blends up to three levels
        // differently from a texture (see FrameForThePresentLeavesTheWindowAlone), and the present's
        // weights in 128ths differ from software rendering's own by up to two more; a pass lost
        // or the background missing differs by far more. At the full step the scene, larger
        // than the window, is laid over its background before it is reduced, where the
        // composite reduces it first: along the edges of what the scene covers the two orders
        // part by up to a dozen levels, a few hundred channels.
        const auto expectSamePicture = [&](const std::vector<std::uint8_t>& drawn, const char* what) {
            const std::vector<std::uint8_t> picture = presented();
            EXPECT_LE(test::worstDifference(drawn, picture), step == 0 ? 16 : 5) << what;
            EXPECT_LT(channelsApart(drawn, picture, 5), drawn.size() / 1000) << what;
        };
        expectSamePicture(composite, "the picture changed");
        // A draw after the frame (the fade between screens) covers the background the present
        // lays under the scene as far as it covers the scene.
        drawFrame();
        render.drawFade(0.5f);
        expectSamePicture(compositeFaded, "the fade over the frame changed");

        // Drawn into a smaller frame, a line two window pixels wide covers one pixel of it at
        // the coarsest step, which the magnification spreads over four at three quarters of its
        // colour at most: the greenest pixel near each point is looked at.
        render.drawDragFeedback(source, target, GestureLinkTarget, target->position, world.moveColours());
        const std::vector<std::uint8_t> withFeedback = presented();
        const auto greenNear = [&](Vec2 point) {
            Pixel greenest{0, 0, 0};
            for (const Vec2 offset : {Vec2(0.0f, 0.0f), Vec2(0.01f, 0.0f), Vec2(-0.01f, 0.0f), Vec2(0.0f, 0.01f),
                                      Vec2(0.0f, -0.01f)}) {
                const Pixel p = at(withFeedback, point + offset);
                if (p.g - p.r - p.b > greenest.g - greenest.r - greenest.b)
                    greenest = p;
            }
            return greenest.g > 180 && greenest.r < 60 && greenest.b < 60;
        };
        EXPECT_TRUE(greenNear(source->position + Vec2(0.0f, source->radius))) << "the source's ring in green";
        EXPECT_TRUE(greenNear((source->position + Vec2(source->radius, 0.0f) + target->position) * 0.5f))
            << "the arrow in green";

        render.drawScreenIntoTexture(false);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    render.setScaleStep(0);
    render.setAdaptiveScale(true);
}

// The drag feedback drawn over the composite, with the state the frame chain leaves behind:
// colours say what a release would do.
TEST_F(WorldFrameTest, DragFeedbackShowsWhatAReleaseWouldDo)
{
    ASSERT_TRUE(world.loadLevelText(fixtureLevel("frame.level").c_str()));
    Planet* source = planets[0];
    Planet* target = planets[1];
    const std::vector<std::uint8_t> plain = drawFrame();
    struct Case {
        const char* name;
        int mode;
        Pixel sourceRing; // expected colour of the source's outline, or -1 for untouched
        Pixel stroke;     // dominant colour half way along the arrow or line
        bool targetRing;
        Palette palette = Palette::Standard;
    };
    const Pixel none{-1, -1, -1};
    const Case cases[] = {
        {"no gesture", GestureIdle, none, none, false},
        {"dragging out", GestureDragging, {255, 255, 255}, {178, 178, 178}, false},
        {"over a target", GestureLinkTarget, {0, 255, 0}, {0, 255, 0}, true},
        {"cutting", GestureCut, {255, 0, 0}, {255, 0, 0}, true},
        {"over a target, colour-blind palette", GestureLinkTarget, {51, 153, 255}, {51, 153, 255}, true,
         Palette::ColourBlind},
        {"cutting, colour-blind palette", GestureCut, {255, 128, 0}, {255, 128, 0}, true, Palette::ColourBlind},
    };
    Render& render = Render::instance();
    const Vec2 pointer = target->position;
    const Vec2 sourceTop = source->position + Vec2(0.0f, source->radius);
    const Vec2 targetTop = target->position + Vec2(0.0f, target->radius);
    const Vec2 middle = (source->position + Vec2(source->radius, 0.0f) + pointer) * 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drawFrame();
        render.drawDragFeedback(source, target, c.mode, pointer, racePalette::moveColours(c.palette));
        const std::vector<std::uint8_t> frame = test::readPixels(0, 0, Width, Height);
        auto near = [](Pixel a, Pixel b) {
            return std::abs(a.r - b.r) < 30 && std::abs(a.g - b.g) < 30 && std::abs(a.b - b.b) < 30;
        };
        if (c.sourceRing.r < 0) {
            EXPECT_TRUE(samePicture(frame, plain)) << "nothing drawn without a gesture";
            continue;
        }
        EXPECT_TRUE(near(at(frame, sourceTop), c.sourceRing));
        EXPECT_TRUE(near(at(frame, middle), c.stroke));
        EXPECT_EQ(near(at(frame, targetTop), c.sourceRing), c.targetRing);
    }
}

// A drag made with pointer events shows in the world's own playing frame: green from the
// source's rim to the pointer, and rings round both planets.
TEST_F(WorldFrameTest, PlayingFrameShowsTheDragInProgress)
{
    ASSERT_TRUE(world.loadLevelText(fixtureLevel("frame.level").c_str()));
    const Planet* source = planets[0];
    const Planet* target = planets[1];
    // At zoom 0.5 a world unit is 90 pixels, the origin at the centre.
    auto pixelX = [](float x) { return static_cast<int>(Width / 2 + x * 90.0f); };
    world.pointerDown(0, pixelX(source->position.x), Height / 2);
    world.pointerMove(0, pixelX(target->position.x), Height / 2);
    ASSERT_EQ(world.gestureMode(), GestureLinkTarget);
    freezeClocks();
    world.render(0);
    const std::vector<std::uint8_t> frame = test::readPixels(0, 0, Width, Height);
    auto isGreen = [&](Vec2 p) {
        const Pixel c = at(frame, p);
        return c.g > 225 && c.r < 30 && c.b < 30;
    };
    EXPECT_TRUE(isGreen(source->position + Vec2(0.0f, source->radius))) << "the source's ring";
    EXPECT_TRUE(isGreen(target->position + Vec2(0.0f, -target->radius))) << "the target's ring";
    EXPECT_TRUE(isGreen({0.0f, 0.0f})) << "the arrow half way";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The tutorial's arrow is blended by its alpha over the composite, whatever blend function
// the frame chain left: half its colour over half the picture.
TEST_F(WorldFrameTest, HintArrowFadesOverTheFrame)
{
    ASSERT_TRUE(startTutorial());
    Hints& hints = *world.hints();
    auto frameAtStage = [&](int stage) {
        hints.stage = hints.targetStage = stage;
        hints.timer = 0.0f;
        hints.arrowProgress = 1.0f; // fully grown, fully faded in: it holds still at dt 0
        hints.arrowAlpha = 1.0f;
        freezeClocks();
        world.render(0);
        return test::readPixels(0, 0, Width, Height);
    };
    const std::vector<std::uint8_t> plain = frameAtStage(4);
    const std::vector<std::uint8_t> arrow = frameAtStage(2);
    for (float x : {-0.4f, 0.0f, 0.4f}) {
        SCOPED_TRACE(x);
        const Pixel under = at(plain, {x, 0.0f});
        const Pixel over = at(arrow, {x, 0.0f});
        EXPECT_NEAR(over.r, 0.5 * 127.5 + 0.5 * under.r, 12);
        EXPECT_NEAR(over.g, 0.5 * 255 + 0.5 * under.g, 12);
        EXPECT_NEAR(over.b, 0.5 * 127.5 + 0.5 * under.b, 12);
    }
}

// A praise word lies over the finished frame: over a planet its glow shows as it does over empty
// space, where a word drawn among the world's objects would have its glow hidden by the planet,
// and would seem to lie behind it.
TEST_F(WorldFrameTest, PraiseWordsGlowInFrontOfThePlanets)
{
    ASSERT_TRUE(startTutorial());
    Hints& hints = *world.hints();
    hints.stage = hints.targetStage = 4; // no arrow, the text of a stage without one
    hints.timer = 0.0f;
    const Vec2 overPlanet{-1.2f, 0.0f};
    const Vec2 overSpace{0.0f, 0.8f};
    auto frameWith = [&](const std::vector<HintLabel>& labels) {
        hints.labels = labels;
        freezeClocks();
        world.render(0);
        return test::readPixels(0, 0, Width, Height);
    };
    const std::vector<std::uint8_t> plain = frameWith({});
    // Age 1: size 0.1 view units, fully bright; it holds still at dt 0.
    const std::vector<std::uint8_t> words = frameWith({{"GOOD!", overPlanet, 0.0f, 1.0f}, {"GOOD!", overSpace, 0.0f, 1.0f}});
    // The red the word adds in a band just above its letters, where only its glow reaches.
    const std::array<float, 4> ink = Render::instance().titleFont().inkBox("GOOD!");
    auto glowAbove = [&](Vec2 centre) {
        const float size = 0.1f;
        const float width = Render::instance().titleFont().measure("GOOD!") * size;
        const float top = centre.y * 0.5f - size * 0.3f + ink[3] * size; // the view point of the word's top
        const float x0 = centre.x * 0.5f - width * 0.5f;
        double sum = 0.0;
        int n = 0;
        for (float x = x0; x <= x0 + width; x += 0.004f)
            for (float y = top + 0.002f; y <= top + 0.006f; y += 0.002f) {
                // at() takes world points; the view is at zoom 0.5 round the origin.
                sum += at(words, {x * 2.0f, y * 2.0f}).r - at(plain, {x * 2.0f, y * 2.0f}).r;
                ++n;
            }
        return sum / n;
    };
    const double overThePlanet = glowAbove(overPlanet);
    const double overEmptySpace = glowAbove(overSpace);
    EXPECT_GT(overEmptySpace, 4.0);
    EXPECT_GT(overThePlanet, 0.5 * overEmptySpace) << "over empty space " << overEmptySpace;
}

// Praise words age with the frame, each on its own, and go once 3 units old; the one moved
// into a removed word's place is aged in the same frame, not skipped.
TEST_F(WorldFrameTest, HintLabelsAgeAndLeaveWithoutSkippingOthers)
{
    ASSERT_TRUE(world.loadLevelText(fixtureLevel("frame.level").c_str()));
    Hints hints(world);
    hints.labels = {{"GOOD!", {0.0f, 0.0f}, 0.0f, 0.5f}, {"EXCELLENT!", {1.0f, 0.0f}, 0.0f, 2.99f},
                    {"GOOD!", {2.0f, 0.0f}, 0.0f, 1.0f}};
    Render& render = Render::instance();
    render.targets().sceneFbo().bindForDrawing();
    render.drawHintLabels(hints.labels, 20);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ASSERT_EQ(hints.labels.size(), 2u);
    EXPECT_FLOAT_EQ(hints.labels[0].age, 0.55f);
    EXPECT_GT(hints.labels[0].width, 0.0f) << "measured once drawn";
    EXPECT_EQ(hints.labels[1].position.x, 2.0f) << "the last word took the place of the one that went";
    EXPECT_FLOAT_EQ(hints.labels[1].age, 1.05f);
}

// Ripples age with the frame and go once older than a second; the one moved into a removed
// ripple's place is aged and drawn in the same frame, not skipped.
TEST_F(WorldFrameTest, RipplesAgeAndLeaveWithoutSkippingOthers)
{
    Render& render = Render::instance();
    std::vector<Ripple> ripples = {{0.0f, 0.0f, 0.5f}, {1.0f, 0.0f, 0.99f}, {2.0f, 0.0f, 0.2f}, {3.0f, 0.0f, 1.5f}};
    render.targets().sceneFbo().bindForDrawing();
    render.drawRipples(ripples, 20);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ASSERT_EQ(ripples.size(), 2u);
    EXPECT_EQ(ripples[0].x, 0.0f);
    EXPECT_FLOAT_EQ(ripples[0].age, 0.52f);
    EXPECT_EQ(ripples[1].x, 2.0f) << "the last ripple took the place of the one that went";
    EXPECT_FLOAT_EQ(ripples[1].age, 0.22f);
}

// Planets, stars and black holes are drawn on a fan of eight wedges, whose octagon encloses
// their circle more loosely than the shared disc's sixteen: their light ends at the circle, so
// they look the same on either. A wormhole's rim glow reaches past its circle, as far as the
// polygon it is drawn on, which is why it keeps the sixteen.
TEST_F(WorldFrameTest, ObjectsLookTheSameOnEightWedgesAsOnSixteen)
{
    constexpr int Size = 256;
    FBO target;
    ASSERT_TRUE(target.create(Size, Size));
    Render& render = Render::instance();
    freezeClocks();
    struct Case {
        const char* name;
        Program program;
        bool same;
    } const cases[] = {
        {"planet", Program::Planet, true},
        {"star", Program::Star, true},
        {"black hole", Program::Blackhole, true},
        {"wormhole", Program::Wormhole, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> pictures[2];
        for (int wedges = 0; wedges < 2; ++wedges) {
            render.view().set({0.0f, 0.0f}, 1.0f, 0.0f);
            target.bindForDrawing();
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            const ShaderProgram& program = render.programs().useProgram(c.program);
            program.setSampler(ShaderProgram::Tex0, 0);
            program.setSampler(ShaderProgram::Tex1, 1);
            program.setIndex(0.3f);
            program.setTime(0.7f);
            program.setColor(1.0f, 0.8f, 0.5f, 1.0f);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, render.targets().noiseFbo().texture);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, render.glowTexture().id);
            if (wedges == 0)
                render.geometry().drawDisc(0.3f, render.view().worldMatrix(), {0.0f, 0.0f});
            else
                render.geometry().drawObjectDisc(0.3f, render.view().worldMatrix(), {0.0f, 0.0f});
            pictures[wedges] = test::readPixels(0, 0, Size, Size);
            glDisable(GL_BLEND);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        EXPECT_GT(channelsApart(pictures[0], std::vector<std::uint8_t>(pictures[0].size(), 0), 40), 1000u)
            << "drawn at all";
        if (c.same)
            EXPECT_LE(test::worstDifference(pictures[0], pictures[1]), 2);
        else
            EXPECT_GT(test::worstDifference(pictures[0], pictures[1]), 8);
    }
}

class MeshUploadTest : public WorldFrameTest {
protected:
    // Draws with the tree or link program into an offscreen target and reads it back.
    std::vector<std::uint8_t> drawInto(FBO& target, void (*draw)(Render&, void*), void* what)
    {
        Render& render = Render::instance();
        render.view().set({0.0f, 0.4f}, 1.0f, 0.0f);
        target.bindForDrawing();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_BLEND);
        draw(render, what);
        std::vector<std::uint8_t> pixels = test::readPixels(0, 0, target.width, target.height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixels;
    }

    static void drawCrown(Render& render, void* branches)
    {
        const ShaderProgram& tree = render.programs().useProgram(Program::Tree);
        tree.setTransform(render.view().worldMatrix());
        tree.setColor(0.2f, 1.0f, 0.2f, 1.0f);
        tree.setTime(1.0f);
        tree.setIndex(5.0f);
        drawBranches(render, *static_cast<Branches*>(branches));
    }

    static void drawRibbon(Render& render, void* link)
    {
        const ShaderProgram& ribbon = render.programs().useProgram(Program::Link);
        ribbon.setTransform(render.view().worldMatrix());
        ribbon.setColor(1.0f, 0.3f, 0.3f, 1.0f);
        ribbon.setTime(3.0f);
        drawLink(render, *static_cast<Link*>(link));
    }
};

const BranchShape CrownShape{0.85f, 0.3f, 0.5235988f, 0.3f};

// A crown drawn every few growth steps (tip patches, rebuilds, buffer growth) leaves its
// buffer holding exactly what a crown grown the same way and uploaded once holds.
TEST_F(MeshUploadTest, GrownCrownBufferMatchesAFreshUpload)
{
    FBO target;
    ASSERT_TRUE(target.create(256, 256));

    resetRand();
    Branches drawnOften({0.0f, -0.5f}, {0.0f, 1.0f}, 0.2f, CrownShape, nullptr);
    std::vector<std::uint8_t> often;
    int patches = 0;
    for (int i = 0; i < 120; ++i) {
        drawnOften.grow(i % 7 == 0 ? 0.09f : 0.004f);
        patches += drawnOften.dirtyLevel == 1;
        often = drawInto(target, drawCrown, &drawnOften);
    }
    EXPECT_GT(patches, 20);

    resetRand();
    Branches drawnOnce({0.0f, -0.5f}, {0.0f, 1.0f}, 0.2f, CrownShape, nullptr);
    for (int i = 0; i < 120; ++i)
        drawnOnce.grow(i % 7 == 0 ? 0.09f : 0.004f);
    const std::vector<std::uint8_t> once = drawInto(target, drawCrown, &drawnOnce);

    EXPECT_TRUE(often == once);
    int lit = 0;
    for (std::size_t i = 1; i < once.size(); i += 4)
        lit += once[i] > 100;
    EXPECT_GT(lit, 200) << "the crown is drawn at all";
}

// A branch or a link thinner than a pixel is drawn a pixel wide: a steep trunk or ribbon
// about half a pixel wide lights every row it crosses, where drawn as thin as it is it would
// leave rows dark.
TEST_F(MeshUploadTest, BranchesAndLinksThinnerThanAPixelStayWhole)
{
    constexpr float Zoom = 0.4f; // 72 pixels a world unit: trunk 0.006 x 72 = 0.43 px, link 0.72 px
    FBO target;
    ASSERT_TRUE(target.create(Width, Height));
    const Vec2 start(0.1f, -0.4f);
    const Vec2 direction = Vec2(0.3f, 1.0f) * (1.0f / std::sqrt(1.09f));
    resetRand();
    Branches trunk(start, direction, 0.8f, CrownShape, nullptr);
    trunk.grow(0.79f);
    ASSERT_EQ(trunk.nodeCount, 1);
    Race race({1.0f, 0.3f, 0.3f, 1.0f}, 1.0f, 1.0f, 1.0f);
    Link link(&race, nullptr, LinkSevered);
    link.segments.push_back(new LinkSegment(0));
    constexpr int LinkPoints = 80;
    for (int i = 0; i < LinkPoints; ++i)
        link.segments[0]->append(start + direction * (0.01f * static_cast<float>(i)));
    link.segments[0]->length = 0.01f * (LinkPoints - 1);
    const float floor = halfPixelInWorldUnits(Zoom, Height);

    struct Case {
        const char* name;
        Program program;
        std::function<void(Render&)> draw;
        float length;
        float floor;
        bool whole;
    } const cases[] = {
        {"trunk as thin as it grows", Program::Tree, [&](Render& r) { drawBranches(r, trunk); }, 0.79f, 0.0f, false},
        {"trunk at least a pixel wide", Program::Tree, [&](Render& r) { drawBranches(r, trunk); }, 0.79f, floor, true},
        {"link as thin as it is", Program::Link, [&](Render& r) { drawLink(r, link); }, link.segments[0]->length, 0.0f, false},
        {"link at least a pixel wide", Program::Link, [&](Render& r) { drawLink(r, link); }, link.segments[0]->length, floor, true},
    };
    auto rowOf = [](float y) { return static_cast<int>((y * Zoom + 1.0f) * 0.5f * Height); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Render& render = Render::instance();
        render.view().set({0.0f, 0.0f}, Zoom, 0.0f);
        target.bindForDrawing();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_BLEND);
        const ShaderProgram& program = render.programs().useProgram(c.program);
        program.setTransform(render.view().worldMatrix());
        program.setColor(0.2f, 1.0f, 0.2f, 1.0f);
        program.setTime(1.0f);
        program.setIndex(5.0f);
        program.setNamed("minHalfWidth", c.floor);
        c.draw(render);
        const std::vector<std::uint8_t> pixels = test::readPixels(0, 0, Width, Height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);

        const Vec2 end = start + direction * c.length;
        int darkRows = 0;
        for (int row = rowOf(start.y) + 2; row <= rowOf(end.y) - 2; ++row) {
            bool lit = false;
            for (int x = 0; x < Width; ++x)
                lit = lit || pixels[static_cast<std::size_t>((row * Width + x) * 4 + 1)] > 50;
            darkRows += !lit;
        }
        if (c.whole)
            EXPECT_EQ(darkRows, 0);
        else
            EXPECT_GT(darkRows, 5) << "drawn as thin as it is, it breaks up, which the floor mends";
    }
    races.erase(std::remove(races.begin(), races.end(), &race), races.end());
}

// A link drawn while it grows point by point (and retracts again) leaves its buffer holding
// what a fresh upload of its final polyline holds.
TEST_F(MeshUploadTest, GrownLinkBufferMatchesAFreshUpload)
{
    FBO target;
    ASSERT_TRUE(target.create(256, 256));
    Race race({1.0f, 0.3f, 0.3f, 1.0f}, 1.0f, 1.0f, 1.0f);
    auto point = [](int i) {
        const float t = static_cast<float>(i) * 0.015f;
        return Vec2(t - 0.9f, 0.3f * std::sin(t * 4.0f));
    };

    Link drawnOften(&race, nullptr, LinkSevered);
    drawnOften.segments.push_back(new LinkSegment(0));
    std::vector<std::uint8_t> often;
    for (int i = 0; i < 120; ++i) {
        drawnOften.segments[0]->append(point(i));
        often = drawInto(target, drawRibbon, &drawnOften);
    }
    drawnOften.segments[0]->points.resize(90);
    often = drawInto(target, drawRibbon, &drawnOften);

    Link drawnOnce(&race, nullptr, LinkSevered);
    drawnOnce.segments.push_back(new LinkSegment(0));
    for (int i = 0; i < 90; ++i)
        drawnOnce.segments[0]->append(point(i));
    const std::vector<std::uint8_t> once = drawInto(target, drawRibbon, &drawnOnce);

    EXPECT_TRUE(often == once);
    int lit = 0;
    for (std::size_t i = 0; i < once.size(); i += 4)
        lit += once[i] > 100;
    EXPECT_GT(lit, 100) << "the ribbon is drawn at all";
    races.erase(std::remove(races.begin(), races.end(), &race), races.end());
}

// A link whose points lie close on screen is drawn through every fourth point, and the rest
// of the way at full detail: the ribbon runs unbroken from its first point to its last.
TEST_F(MeshUploadTest, LinkDrawnThroughFewerPointsStillReachesItsEnd)
{
    constexpr int Size = 512;
    constexpr float Spacing = 0.008f;
    constexpr int Points = 124; // the last three pieces come after the last fourth point
    FBO target;
    ASSERT_TRUE(target.create(Size, Size));
    Race race({1.0f, 0.3f, 0.3f, 1.0f}, 1.0f, 1.0f, 1.0f);
    Link link(&race, nullptr, LinkSevered);
    link.segments.push_back(new LinkSegment(0));
    LinkSegment& segment = *link.segments[0];
    const float start = -0.5f;
    const float end = start + Spacing * static_cast<float>(Points - 1);
    for (int i = 0; i < Points; ++i)
        segment.append({start + Spacing * static_cast<float>(i), 0.4f});
    segment.length = end - start;
    const std::vector<std::uint8_t> pixels = drawInto(target, drawRibbon, &link);

    Render& render = Render::instance();
    const float pixelsPerUnit = pixelsPerWorldUnit(render.view().zoom(), render.targets().sceneFbo().height);
    ASSERT_EQ(linkStride(Spacing * pixelsPerUnit), 4) << "the case needs the largest stride";
    auto column = [&](float x) {
        const float clip = x * render.view().worldMatrix()[0] + render.view().worldMatrix()[12];
        return static_cast<int>((clip * 0.5f + 0.5f) * static_cast<float>(Size));
    };
    int unlit = 0;
    for (int x = column(start) + 1; x < column(end); ++x) {
        bool lit = false;
        for (int y = Size / 2 - 4; y < Size / 2 + 4; ++y)
            lit = lit || pixels[static_cast<std::size_t>(4 * (y * Size + x))] > 60;
        unlit += !lit;
    }
    EXPECT_EQ(unlit, 0);
    races.erase(std::remove(races.begin(), races.end(), &race), races.end());
}

// Trees are lit per vertex: a crown glows brighter than its rootage, both in their race's hue,
// and a light pulse running through the crown whitens it. The trunk is drawn several pixels
// wide, so its middle shows the light without the one-pixel floor.
TEST_F(MeshUploadTest, CrownOutshinesItsRootageInTheRaceHue)
{
    constexpr int Size = 256;
    FBO target;
    ASSERT_TRUE(target.create(Size, Size));
    resetRand();
    Branches trunk({0.0f, -0.5f}, {0.0f, 1.0f}, 0.8f, CrownShape, nullptr);
    trunk.grow(0.79f);
    const Color race = {1.0f, 0.5f, 0.2f, 1.0f};
    // Phases (index x 0.35185837) that keep the pulse off the trunk, and put it on.
    constexpr float NoPulse = 6.3117f;
    constexpr float Pulse = 15.2403f;
    struct Case {
        const char* name;
        float time; // the slow phase for a crown, -1 for a rootage
        float index;
    } const cases[] = {{"crown", 1.0f, NoPulse}, {"rootage", -1.0f, NoPulse}, {"crown at a pulse", 1.0f, Pulse}};
    std::vector<Pixel> middles;
    for (const Case& c : cases) {
        Render& render = Render::instance();
        render.view().set({0.0f, -0.4f}, 6.0f, 0.0f); // the trunk about three pixels wide
        target.bindForDrawing();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_BLEND);
        const ShaderProgram& tree = render.programs().useProgram(Program::Tree);
        tree.setTransform(render.view().worldMatrix());
        tree.setColor(race);
        tree.setTime(c.time);
        tree.setIndex(c.index);
        tree.setNamed("minHalfWidth", halfPixelInWorldUnits(6.0f, Size));
        drawBranches(render, trunk);
        const std::vector<std::uint8_t> pixels = test::readPixels(Size / 2, Size / 2, 1, 1);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        middles.push_back({pixels[0], pixels[1], pixels[2]});
    }
    const Pixel& crown = middles[0];
    const Pixel& rootage = middles[1];
    const Pixel& pulsing = middles[2];
    for (const Pixel& p : {crown, rootage}) {
        EXPECT_GT(p.r, 60);
        EXPECT_NEAR(p.g, p.r * 0.5f, 3.0f) << "in the race's hue";
        EXPECT_NEAR(p.b, p.r * 0.2f, 3.0f) << "in the race's hue";
    }
    EXPECT_GT(crown.r, rootage.r * 1.2f) << "the rootage glows dimmer inside its planet";
    EXPECT_GT(pulsing.r, crown.r + 20);
    EXPECT_GT(pulsing.b, pulsing.r * 0.25f) << "a pulse whitens the crown";
}

// A ribbon is brightest along its middle and dims evenly to both edges: the distance across it
// comes from the sides of its vertices, which the fragment shader reads without a square root.
TEST_F(MeshUploadTest, RibbonIsBrightestAlongItsMiddle)
{
    constexpr int Size = 256;
    constexpr float Zoom = 8.0f; // the ribbon about ten pixels wide
    FBO target;
    ASSERT_TRUE(target.create(Size, Size));
    Race race({0.5f, 0.3f, 0.3f, 1.0f}, 1.0f, 1.0f, 1.0f);
    Link link(&race, nullptr, LinkSevered);
    link.segments.push_back(new LinkSegment(0));
    for (int i = 0; i < 40; ++i)
        link.segments[0]->append({-0.1f + 0.005f * static_cast<float>(i), 0.001f * static_cast<float>(i)});
    link.segments[0]->length = 0.195f;
    Render& render = Render::instance();
    render.view().set({0.0f, 0.0f}, Zoom, 0.0f);
    target.bindForDrawing();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_BLEND);
    const ShaderProgram& ribbon = render.programs().useProgram(Program::Link);
    ribbon.setTransform(render.view().worldMatrix());
    ribbon.setColor(race.color);
    ribbon.setTime(15.8f); // no light packet near the middle column
    ribbon.setNamed("minHalfWidth", halfPixelInWorldUnits(Zoom, Size));
    drawLink(render, link);
    const std::vector<std::uint8_t> column = test::readPixels(Size / 2, 0, 1, Size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    int first = -1, last = -1, brightest = -1;
    for (int y = 0; y < Size; ++y) {
        const int red = column[static_cast<std::size_t>(4 * y)];
        if (red == 0)
            continue;
        if (first < 0)
            first = y;
        last = y;
        if (brightest < 0 || red > column[static_cast<std::size_t>(4 * brightest)])
            brightest = y;
    }
    ASSERT_GT(last - first, 6) << "the ribbon is drawn about ten pixels wide";
    auto red = [&column](int y) { return static_cast<int>(column[static_cast<std::size_t>(4 * y)]); };
    EXPECT_NEAR(brightest, (first + last) / 2, 1) << "the core lies along the middle";
    EXPECT_GT(red(brightest), red(first) + 40);
    EXPECT_GT(red(brightest), red(last) + 40);
    EXPECT_NEAR(red(first), red(last), 25) << "both edges dim alike";
    for (int y = first; y < brightest; ++y)
        EXPECT_LE(red(y), red(y + 1) + 2) << "rising to the core at row " << y;
    for (int y = brightest; y < last; ++y)
        EXPECT_GE(red(y) + 2, red(y + 1)) << "falling from the core at row " << y;
    races.erase(std::remove(races.begin(), races.end(), &race), races.end());
}

} // namespace
} // namespace verda
