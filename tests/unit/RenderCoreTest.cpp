#include "platform/ThreadTimes.h"
#include "render/AnimationClocks.h"
#include "render/Render.h"
#include "render/WorldView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace verda {
namespace {

// Targets are fractions of the drawing size, truncated, at every screen size; the coarser
// scale steps make them from 3/4, 1/2 and 3/8 of it.
TEST(RenderTargets, SizesTruncateAndFollowTheScaleStep)
{
    struct Case {
        int w, h, step;
        RenderTargetSizes expected;
    };
    const Case cases[] = {
        {1280, 720, 0, {1706, 960, 640, 360, 160, 90}},
        {1100, 700, 0, {1466, 933, 550, 350, 137, 87}},
        {1, 1, 0, {1, 1, 0, 0, 0, 0}},
        {1366, 768, 0, {1821, 1024, 683, 384, 170, 96}},
        {1920, 1080, 0, {2560, 1440, 960, 540, 240, 135}},
        {3840, 2160, 0, {5120, 2880, 1920, 1080, 480, 270}},
        {720, 1280, 0, {960, 1706, 360, 640, 90, 160}},
        {1280, 720, 1, {1280, 720, 480, 270, 120, 67}},
        {1920, 1080, 1, {1920, 1080, 720, 405, 180, 101}},
        {1920, 1080, 2, {1280, 720, 480, 270, 120, 67}},
        {1280, 720, 2, {853, 480, 320, 180, 80, 45}},
        {1920, 1080, 3, {960, 540, 360, 202, 90, 50}},
        {1280, 720, 9, {640, 360, 240, 135, 60, 33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << " step " << c.step);
        const RenderTargetSizes s = FrameTargets::sizes(c.w, c.h, c.step);
        EXPECT_EQ(s.sceneWidth, c.expected.sceneWidth);
        EXPECT_EQ(s.sceneHeight, c.expected.sceneHeight);
        EXPECT_EQ(s.halfWidth, c.expected.halfWidth);
        EXPECT_EQ(s.halfHeight, c.expected.halfHeight);
        EXPECT_EQ(s.noiseWidth, c.expected.noiseWidth);
        EXPECT_EQ(s.noiseHeight, c.expected.noiseHeight);
    }
}

// The governor may go down to the step whose scene still has 480 lines: large screens have
// one step more than the common small ones, and a small window fewer.
TEST(RenderTargets, CoarsestStepKeepsTheSceneAtLeast480LinesHigh)
{
    struct Case {
        int w, h, coarsest;
    };
    const Case cases[] = {
        {1280, 720, 2}, {1024, 768, 2}, {1920, 1080, 3}, {2560, 1440, 3},
        {800, 600, 1}, {640, 360, 0}, {1, 1, 0}, {720, 1280, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        const int coarsest = FrameTargets::coarsestScaleStep(c.w, c.h);
        EXPECT_EQ(coarsest, c.coarsest);
        if (coarsest > 0) {
            EXPECT_GE(FrameTargets::sizes(c.w, c.h, coarsest).sceneHeight, FrameTargets::MinSceneLines);
        }
    }
}

class RenderClocks : public ::testing::Test {
protected:
    AnimationClocks clocks;
};

TEST_F(RenderClocks, ClockWrapsToZeroOnlyPastAThousand)
{
    clocks.setMoment({1000.0f - 0.0125f, 0.0f, 0.0f, 0.0f});
    clocks.advance(1);
    EXPECT_FLOAT_EQ(clocks.clock(), 1000.0f);
    clocks.advance(1);
    EXPECT_EQ(clocks.clock(), 0.0f);
    clocks.advance(20);
    EXPECT_FLOAT_EQ(clocks.clock(), 0.25f);
}

TEST_F(RenderClocks, PhasesAdvanceAtTheirRatesAndStayWithinATurn)
{
    clocks.advance(1000);
    EXPECT_FLOAT_EQ(clocks.midPhase(), 1.25f);
    EXPECT_FLOAT_EQ(clocks.slowPhase(), 0.25f);
    EXPECT_FLOAT_EQ(clocks.glacialPhase(), 0.025f);
    for (int i = 0; i < 100; ++i)
        clocks.advance(150);
    for (float phase : {clocks.midPhase(), clocks.slowPhase(), clocks.glacialPhase()}) {
        EXPECT_GE(phase, 0.0f);
        EXPECT_LT(phase, 6.2831855f);
    }
    EXPECT_NEAR(clocks.midPhase(), std::fmod(1.25f + 15000 * 0.00125f, 6.2831853f), 1e-3f);
}

TEST_F(RenderClocks, NoiseRefreshesOnTheFirstFrameThenEverySecond)
{
    const bool expected[] = {true, false, true, false, true};
    for (bool due : expected)
        EXPECT_EQ(clocks.noiseDue(), due);
    clocks.refreshNoiseNext();
    EXPECT_TRUE(clocks.noiseDue()) << "a refresh asked for comes at the next frame";
}

// Keeps the calling thread busy for about the given CPU time.
void burnCpu(double milliseconds)
{
    const double until = processCpuMilliseconds() + milliseconds;
    volatile double sink = 0.0;
    while (processCpuMilliseconds() < until)
        sink = sink + 1.0;
}

// The renderer hands the governor each frame's CPU time with the allowance the screen set for
// that frame: frames quick on the clock but over the allowance in CPU send it coarser, while an
// allowance set once, for one frame, holds for no later frame.
TEST(RenderScale, FramesCountTheCpuTheirScreenAllows)
{
    Render& render = Render::instance();
    const auto playFrames = [&render](bool limitEveryFrame) {
        render.scaleGovernor().reset(3);
        render.limitFrameCpu(0.2);
        for (int frame = 0; frame < 3 * RenderScaleGovernor::WindowFrames; ++frame) {
            if (limitEveryFrame)
                render.limitFrameCpu(0.2);
            burnCpu(0.6);
            render.frameTimed(1.0);
        }
        return render.scaleGovernor().step();
    };
    EXPECT_GT(playFrames(true), 0);
    EXPECT_EQ(playFrames(false), 0);
    render.scaleGovernor().reset(3);
}

// The CPU a still screen spends between the frames it draws is charged to no frame: a screen
// with an allowance that follows it starts from its own frames' CPU.
TEST(RenderScale, TheTimeAScreenStoodStillCountsForNoFrame)
{
    Render& render = Render::instance();
    const auto afterStandingStill = [&render](bool skippedFramesTold) {
        render.scaleGovernor().reset(3);
        render.frameTimed(1.0);
        for (int frame = 0; frame < 50; ++frame) {
            burnCpu(0.6);
            if (skippedFramesTold)
                render.frameSkipped();
        }
        for (int frame = 0; frame < RenderScaleGovernor::WindowFrames; ++frame) {
            render.limitFrameCpu(0.5);
            render.frameTimed(1.0);
        }
        return render.scaleGovernor().step();
    };
    EXPECT_GT(afterStandingStill(false), 0) << "30 ms of CPU over 25 frames allowed 0.5 ms each";
    EXPECT_EQ(afterStandingStill(true), 0);
    render.scaleGovernor().reset(3);
}

class WorldViewTest : public ::testing::Test {
protected:
    void SetUp() override { view.setAspect(1.5f); }
    WorldView view;
};

TEST_F(WorldViewTest, RectangleSpansTheScreenAtTheZoom)
{
    view.set({0.0f, 0.0f}, 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(view.viewRect()[0], -0.75f);
    EXPECT_FLOAT_EQ(view.viewRect()[1], -0.5f);
    EXPECT_FLOAT_EQ(view.viewRect()[2], 0.75f);
    EXPECT_FLOAT_EQ(view.viewRect()[3], 0.5f);

    view.set({3.0f, -1.0f}, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(view.viewRect()[0], 0.0f);
    EXPECT_FLOAT_EQ(view.viewRect()[3], 1.0f);
}

// A world point p lands at zoom * (R p - camera), x divided by the aspect; the inverse
// (without the rotation) takes screen points back to the world.
TEST_F(WorldViewTest, MatricesPlaceWorldPoints)
{
    const float angle = 0.5f;
    view.set({1.0f, 2.0f}, 0.5f, angle);
    auto apply = [](const Mat4& m, float x, float y) {
        return Vec2(m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13]);
    };
    const Vec2 p(3.0f, -1.0f);
    const Vec2 turned(std::cos(angle) * p.x - std::sin(angle) * p.y, std::sin(angle) * p.x + std::cos(angle) * p.y);
    const Vec2 drawn = apply(view.worldMatrix(), p.x, p.y);
    EXPECT_NEAR(drawn.x, 0.5f * (turned.x - 1.0f) / 1.5f, 1e-5f);
    EXPECT_NEAR(drawn.y, 0.5f * (turned.y - 2.0f), 1e-5f);
    EXPECT_FLOAT_EQ(view.worldMatrix()[10], -0.5f);

    const Vec2 back = apply(view.worldInverse(), 0.0f, 0.0f);
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.y, 2.0f, 1e-5f);

    // The screen matrix keeps the view's position but not its scale: zoom * p lands where p does.
    const Vec2 effect = apply(view.screenMatrix(), p.x * 0.5f, p.y * 0.5f);
    EXPECT_NEAR(effect.x, drawn.x, 1e-5f);
    EXPECT_NEAR(effect.y, drawn.y, 1e-5f);
    EXPECT_FLOAT_EQ(view.worldRotation()[2], -std::sin(angle));
}

// Every edge and corner of the view (x -1.5 .. 1.5, y -1 .. 1): what touches it, or lies half
// past it, is drawn; what lies a little beyond is not.
TEST_F(WorldViewTest, CirclesAndBoxesTouchingTheViewAreVisible)
{
    view.set({0.0f, 0.0f}, 1.0f, 0.0f);
    struct Case {
        Vec2 centre;
        float radius;
        bool visible;
    };
    const Case circles[] = {
        {{1.5f + 0.25f, 0.0f}, 0.25f, true},   // exactly touching the right edge
        {{1.5f + 0.26f, 0.0f}, 0.25f, false},
        {{0.0f, -1.2f}, 0.25f, true},
        {{-2.0f, 2.0f}, 0.4f, false},
        {{1.5f, 0.5f}, 0.25f, true},           // half past the right edge
        {{-1.5f - 0.25f, 0.0f}, 0.25f, true},  // the left edge: touching, a little beyond, half past
        {{-1.5f - 0.26f, 0.0f}, 0.25f, false},
        {{-1.5f, -0.5f}, 0.25f, true},
        {{0.5f, 1.0f + 0.25f}, 0.25f, true},   // the top edge
        {{0.5f, 1.0f + 0.26f}, 0.25f, false},
        {{0.5f, 1.0f}, 0.25f, true},
        {{-0.5f, -1.0f - 0.25f}, 0.25f, true}, // the bottom edge
        {{-0.5f, -1.0f - 0.26f}, 0.25f, false},
        {{-0.5f, -1.0f}, 0.25f, true},
        {{-1.75f, 1.25f}, 0.25f, true},        // the corners, touching and a little beyond
        {{1.75f, 1.25f}, 0.25f, true},
        {{1.75f, -1.25f}, 0.25f, true},
        {{-1.75f, -1.25f}, 0.25f, true},
        {{-1.76f, 1.25f}, 0.25f, false},
        {{1.75f, 1.26f}, 0.25f, false},
        {{1.76f, -1.25f}, 0.25f, false},
        {{-1.75f, -1.26f}, 0.25f, false},
    };
    for (const Case& c : circles)
        EXPECT_EQ(view.isCircleVisible(c.centre, c.radius), c.visible) << c.centre.x << ", " << c.centre.y;

    EXPECT_TRUE(view.isVisible(1.5f, 0.9f, 2.0f, 2.0f));
    EXPECT_FALSE(view.isVisible(1.6f, -0.5f, 2.0f, 0.5f));
    struct Box {
        float minX, minY, maxX, maxY;
        bool visible;
    };
    const Box boxes[] = {
        {-2.0f, -0.5f, -1.5f, 0.5f, true},  // touching the left edge
        {-2.0f, -0.5f, -1.51f, 0.5f, false},
        {-1.75f, -0.5f, -1.25f, 0.5f, true}, // half past it
        {1.5f, -0.5f, 2.0f, 0.5f, true},    // the right edge
        {1.25f, -0.5f, 1.75f, 0.5f, true},
        {-0.5f, 1.0f, 0.5f, 2.0f, true},    // the top edge
        {-0.5f, 1.01f, 0.5f, 2.0f, false},
        {-0.5f, 0.75f, 0.5f, 1.25f, true},
        {-0.5f, -2.0f, 0.5f, -1.0f, true},  // the bottom edge
        {-0.5f, -2.0f, 0.5f, -1.01f, false},
        {-0.5f, -1.25f, 0.5f, -0.75f, true},
        {-2.0f, -2.0f, -1.5f, -1.0f, true}, // the corners
        {1.5f, 1.0f, 2.0f, 2.0f, true},
        {-2.0f, -2.0f, -1.51f, -1.0f, false},
        {1.5f, 1.01f, 2.0f, 2.0f, false},
    };
    for (const Box& b : boxes)
        EXPECT_EQ(view.isVisible(b.minX, b.minY, b.maxX, b.maxY), b.visible)
            << b.minX << ", " << b.minY << " .. " << b.maxX << ", " << b.maxY;
}

// Boxes are tested after turning with the view: a box beside the view can turn into it.
TEST_F(WorldViewTest, BoxesAreTurnedWithTheView)
{
    view.set({0.0f, 0.0f}, 1.0f, 1.5707964f);
    // (0, 1.3 .. 1.4) turns a quarter to (-1.3 .. -1.4, 0): inside the 1.5-wide view.
    EXPECT_TRUE(view.isVisible(-0.05f, 1.3f, 0.05f, 1.4f));
    // (1.3 .. 1.4, 0) turns to (0, 1.3 .. 1.4): above the view.
    EXPECT_FALSE(view.isVisible(1.3f, -0.05f, 1.4f, 0.05f));
}

} // namespace
} // namespace verda
