// The fast-forward and pause buttons in the corner of the playing view: shown by the mouse near
// them or a finger on them, stepping the speed or pausing the level when pressed while shown,
// leaving every other press to the gestures, and clear of every shipped level's planets at the
// start view.
#include "WorldChapterFixture.h"

#include "play/CornerButtons.h"
#include "world/PlanetObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace verda {
namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

class SpeedButtonTest : public WorldChapterFixture {
protected:
    void SetUp() override
    {
        WorldChapterFixture::SetUp();
        mouseInput = true;
        world.resize(Width, Height);
        ASSERT_TRUE(loadFixture("duel.level"));
    }
    void TearDown() override
    {
        mouseInput = true;
        WorldChapterFixture::TearDown();
    }

    // The window pixel of a view point.
    static int pixelX(float x) { return static_cast<int>(std::lround((x * Height / Width + 1.0f) * 0.5f * Width)); }
    static int pixelY(float y) { return static_cast<int>(std::lround((1.0f - y) * 0.5f * Height)); }
    Vec2 button() const { return world.cornerButtons().speedCentre(); }
    Vec2 pauseButton() const { return world.cornerButtons().pauseCentre(); }

    // A press and release of pointer 0 at a view point.
    void tap(Vec2 at)
    {
        world.pointerDown(0, pixelX(at.x), pixelY(at.y));
        world.pointerUp(0, pixelX(at.x), pixelY(at.y));
    }
    void frames(int milliseconds)
    {
        for (int t = 0; t < milliseconds; t += 20)
            world.update(20);
    }
};

TEST_F(SpeedButtonTest, MouseNearTheCornerShowsItAndAPressOnItStepsTheSpeed)
{
    const Vec2 far = button() - Vec2{0.0f, CornerButtons::ShowReach * 1.5f};
    world.pointerMove(0, pixelX(far.x), pixelY(far.y));
    frames(200);
    EXPECT_EQ(world.cornerButtons().visibility(), 0.0f);

    world.pointerMove(0, pixelX(button().x), pixelY(button().y));
    frames(200);
    EXPECT_EQ(world.cornerButtons().visibility(), 1.0f);
    const Vec2 camera = world.camera();
    tap(button());
    EXPECT_EQ(world.speed().factor(), 2);
    EXPECT_EQ(world.gestureMode(), GestureIdle);
    tap(button());
    tap(button());
    EXPECT_EQ(world.speed().factor(), 1);
    EXPECT_EQ(world.camera(), camera);

    // A press beside the button, though near enough to show it, is the gestures': a pan.
    const Vec2 beside = button() - Vec2{CornerButtons::PressReach * 1.5f, 0.0f};
    world.pointerDown(0, pixelX(beside.x), pixelY(beside.y));
    EXPECT_EQ(world.gestureMode(), GesturePan);
    world.pointerUp(0, pixelX(beside.x), pixelY(beside.y));
    EXPECT_EQ(world.speed().factor(), 1);

    world.pointerMove(0, pixelX(far.x), pixelY(far.y));
    frames(200);
    EXPECT_EQ(world.cornerButtons().visibility(), 0.0f);
}

TEST_F(SpeedButtonTest, AFingerShowsItFirstAndStepsTheSpeedOnTheNextTap)
{
    mouseInput = false;
    tap(button());
    EXPECT_EQ(world.speed().factor(), 1) << "a tap on the hidden button only shows it";
    frames(CornerButtons::FadeMilliseconds);
    EXPECT_EQ(world.cornerButtons().visibility(), 1.0f);
    tap(button());
    EXPECT_EQ(world.speed().factor(), 2);

    // Some time after the last touch it goes, and the next tap shows it again.
    frames(CornerButtons::TouchShowMilliseconds + CornerButtons::FadeMilliseconds);
    EXPECT_EQ(world.cornerButtons().visibility(), 0.0f);
    tap(button());
    EXPECT_EQ(world.speed().factor(), 2);
}

// The pause button shows with the speed's and pauses the level as Escape does, by mouse and by
// a finger's second tap; the speed stays as it was.
TEST_F(SpeedButtonTest, ThePauseButtonPausesTheLevelByMouseAndByFinger)
{
    for (const bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "finger");
        ASSERT_TRUE(loadFixture("duel.level"));
        mouseInput = mouse;
        world.keyDown('F');
        const int factor = world.speed().factor();
        if (mouse)
            world.pointerMove(0, pixelX(pauseButton().x), pixelY(pauseButton().y));
        else
            tap(pauseButton());
        frames(CornerButtons::FadeMilliseconds);
        EXPECT_EQ(world.cornerButtons().visibility(), 1.0f);
        EXPECT_EQ(world.state(), WorldPlaying) << "a tap on the hidden buttons only shows them";
        tap(pauseButton());
        EXPECT_EQ(world.state(), WorldPaused);
        EXPECT_EQ(world.speed().factor(), factor);
        EXPECT_EQ(world.gestureMode(), GestureIdle);
    }
}

// The two buttons and the speed written to the left of the first, in view units around the
// speed button's centre.
bool coveredByTheButtons(Vec2 point, float radius, const CornerButtons& corner)
{
    const Vec2 centre = corner.speedCentre();
    if (length(point - centre) < radius + CornerButtons::Radius)
        return true;
    if (length(point - corner.pauseCentre()) < radius + CornerButtons::Radius)
        return true;
    const float labelLeft = centre.x - 2.8f * CornerButtons::Radius;
    const float labelHalfHeight = 0.7f * CornerButtons::Radius;
    const float nearestX = std::clamp(point.x, labelLeft, centre.x);
    const float nearestY = std::clamp(point.y, centre.y - labelHalfHeight, centre.y + labelHalfHeight);
    return length(point - Vec2{nearestX, nearestY}) < radius;
}

class ShippedLevelCorner : public WorldChapterFixture {};

TEST_F(ShippedLevelCorner, StaysClearOfEveryObjectAtTheStartView)
{
    for (int level = 0; level < World::LevelCount; ++level) {
        const std::string text = test::readFile(std::string(VERDA_FIXTURES) + "/../../assets/levels/level." +
                                                std::to_string(level));
        ASSERT_TRUE(world.loadLevelText(text.c_str())) << "level " << level;
        for (float aspect : {4.0f / 3.0f, 16.0f / 10.0f, 16.0f / 9.0f, 21.0f / 9.0f}) {
            CornerButtons corner;
            corner.setAspect(aspect);
            for (const PlanetObject* object : planetObjects) {
                const Vec2 view = (object->position - world.camera()) * world.zoom();
                // A black hole's swirl reaches half as far again as its body.
                const bool blackHole = std::find(blackHoles.begin(), blackHoles.end(), object) != blackHoles.end();
                const float radius = object->radius * world.zoom() * (blackHole ? 1.5f : 1.0f);
                EXPECT_FALSE(coveredByTheButtons(view, radius, corner))
                    << "level " << level << " at aspect " << aspect << ": the object at " << object->position.x << ", "
                    << object->position.y;
            }
        }
    }
}

} // namespace
} // namespace verda
