// The menus' controls: how near a point is to a button or a link line, how a label is fitted
// to its circle, and what a click tells the listener.
#include "services/Chapter.h"
#include "services/ClickEvent.h"
#include "ui/Button.h"
#include "ui/CircleLabel.h"
#include "ui/HyperLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace verda {
namespace {

// The two differ in red, green and blue, so comparing a control's colour with either one tells
// which of them is drawn.
constexpr Color Dim{0.3f, 0.05f, 0.05f, 1.0f};
constexpr Color Lit{0.75f, 0.5f, 0.1f, 1.0f};

TEST(Controls, ButtonDistanceIsFromItsRimNegativeInside)
{
    // The distance is the length to the centre less the radius. For the diagonal row the offsets
    // are 0.3 and 0.4, so 0.5 - 0.2 = 0.3; a measure along the axes would give another number.
    const TextButton button(nullptr, {1.0f, -0.5f}, 0.2f, Dim, Lit, "Start");
    const struct {
        const char* what;
        Vec2 point;
        float distance;
    } cases[] = {
        {"centre", {1.0f, -0.5f}, -0.2f},
        {"half way in", {1.1f, -0.5f}, -0.1f},
        {"on the rim", {1.0f, -0.3f}, 0.0f},
        {"0.09 outside", {1.0f, -0.79f}, 0.09f},
        {"0.1 outside", {0.7f, -0.5f}, 0.1f},
        {"diagonal", {1.3f, -0.1f}, 0.3f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(button.distance(c.point), c.distance, 1e-6f) << c.what;
    EXPECT_EQ(Control().distance({0.0f, 0.0f}), 1000000.0f) << "a bare control is never picked";
}

TEST(Controls, HyperLinkDistanceIsFromItsRectangle)
{
    HyperLink link(nullptr, "verda", nullptr, 0.1f, Dim, Lit);
    link.position = {-1.0f, -0.9f};
    link.size.x = 0.5f; // as measured: [-1, -0.5) x [-0.9, -0.8)
    const struct {
        const char* what;
        Vec2 point;
        float distance;
    } cases[] = {
        {"inside", {-0.8f, -0.85f}, 0.0f},
        {"its lower left corner", {-1.0f, -0.9f}, 0.0f},
        {"above", {-0.8f, -0.7f}, 0.1f},
        {"below", {-0.8f, -0.95f}, 0.05f},
        {"left of it", {-1.04f, -0.85f}, 0.04f},
        {"right of it", {-0.4f, -0.88f}, 0.1f},
        {"beyond the upper right corner", {-0.47f, -0.76f}, 0.05f},
        {"beyond the lower left corner", {-1.06f, -0.98f}, 0.1f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(link.distance(c.point), c.distance, 1e-5f) << c.what;
}

// With a width of 0 the rectangle shrinks to the upright line from y 0 to 0.1. The last point lies
// 0.03 beside it and 0.04 above its upper end, hence 0.05.
TEST(Controls, HyperLinkWithoutTextIsOnlyItsLeftEdge)
{
    HyperLink link(nullptr, "", nullptr, 0.1f, Dim, Lit);
    link.position = {0.0f, 0.0f};
    EXPECT_NEAR(link.distance({0.05f, 0.05f}), 0.05f, 1e-6f);
    EXPECT_NEAR(link.distance({-0.09f, 0.02f}), 0.09f, 1e-6f);
    EXPECT_NEAR(link.distance({0.03f, 0.14f}), 0.05f, 1e-6f); // from the upper corner
    EXPECT_EQ(link.size.x, 0.0f);
}

// Records each click and the sound button's state at the moment it was told.
class ClickLog : public ClickEvent {
public:
    // The state is copied during the call, since the stored pointer would later show only what the
    // last click left behind.
    void onClick(Control* control) override
    {
        clicked.push_back(control);
        if (auto* sound = dynamic_cast<SoundButton*>(control))
            mutedWhenTold.push_back(sound->muted);
    }
    std::vector<Control*> clicked;
    std::vector<bool> mutedWhenTold;
};

TEST(Controls, SoundButtonTogglesMutedBeforeTellingItsListener)
{
    ClickLog log;
    SoundButton sound(&log, {1.21f, 0.2f}, 0.11f, Dim, Lit);
    ASSERT_FALSE(sound.muted);
    sound.click();
    EXPECT_TRUE(sound.muted);
    sound.click();
    EXPECT_FALSE(sound.muted);
    // Told before the toggle, the listener would have read false, then true.
    EXPECT_EQ(log.mutedWhenTold, (std::vector<bool>{true, false}));
    EXPECT_EQ(log.clicked, (std::vector<Control*>{&sound, &sound}));
}

TEST(Controls, ClicksReachTheListenerAndNothingWithoutOne)
{
    ClickLog log;
    TextButton button(&log, {0.0f, 0.0f}, 0.2f, Dim, Lit, "OK");
    HyperLink link(&log, "page", nullptr, 0.1f, Dim, Lit);
    button.click();
    link.click();
    EXPECT_EQ(log.clicked, (std::vector<Control*>{&button, &link}));

    // A null listener is allowed: the click tells nobody, but a sound button still has to toggle
    // its own state.
    TextButton silent(nullptr, {0.0f, 0.0f}, 0.2f, Dim, Lit, "OK");
    SoundButton silentSound(nullptr, {0.0f, 0.0f}, 0.2f, Dim, Lit);
    silent.click();
    silentSound.click();
    EXPECT_TRUE(silentSound.muted);
}

TEST(Controls, HighlightSwitchesTheDrawnColour)
{
    TextButton button(nullptr, {0.0f, 0.0f}, 0.2f, Dim, Lit, "OK");
    EXPECT_EQ(button.colour(), Dim);
    button.highlight();
    EXPECT_EQ(button.colour(), Lit);
    button.unhighlight();
    EXPECT_EQ(button.colour(), Dim);
}

// The control with the smallest distance wins, so depth decides and not the order of adding. At
// pixel 140 the view x is 0.4: the small button is at -0.2, the wide one at -0.1. Outside both, a
// control is still picked at 0.05 but no longer at 0.15.
TEST(Controls, TheChapterFocusesTheButtonThePointerIsDeepestIn)
{
    // Two overlapping buttons on a 200 x 200 view: one view unit is 100 pixels.
    Chapter chapter(MainMenuId);
    auto* wide = new TextButton(nullptr, {0.0f, 0.0f}, 0.5f, Dim, Lit, "wide");
    auto* small = new TextButton(nullptr, {0.4f, 0.0f}, 0.2f, Dim, Lit, "small");
    chapter.addControl(wide);
    chapter.addControl(small);
    // The picks below are in window pixels, so the chapter needs its size before it can turn them
    // into view units.
    chapter.resize(200, 200);
    EXPECT_TRUE(chapter.pick(100, 100)); // the wide one's centre
    EXPECT_EQ(chapter.focused(), wide);
    EXPECT_TRUE(chapter.pick(140, 100)); // the small one's centre, 0.1 inside the wide one
    EXPECT_EQ(chapter.focused(), small);
    EXPECT_TRUE(small->highlighted);
    EXPECT_FALSE(wide->highlighted);
    EXPECT_TRUE(chapter.pick(165, 100)); // 0.05 outside the small one's rim
    EXPECT_EQ(chapter.focused(), small);
    EXPECT_FALSE(chapter.pick(175, 100)); // 0.15 outside it
    // A pick that finds nothing also takes the highlight off the control that had it.
    EXPECT_FALSE(small->highlighted);
}

// Each line break ends a line, so the count is always one more than the breaks: "a\n" has an empty
// second line and an empty text has one empty line. Spaces are kept, as they count towards a
// line's width.
TEST(Controls, LabelSplitsItsTextIntoLines)
{
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"Start", {"Start"}},
        {"Next\nLevel", {"Next", "Level"}},
        {" Main \n Menu ", {" Main ", " Menu "}},
        {"a\n", {"a", ""}},
        {"Design\n Programming \n\nVerda", {"Design", " Programming ", "", "Verda"}},
        {"", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CircleLabel({0.0f, 0.0f}, 1.0f, c.text).lines, c.lines) << c.text;
}

TEST(Controls, OneLineLabelIsScaledToItsWidthWithItsBaselineBelowTheCentre)
{
    CircleLabel label({0.5f, 0.2f}, 0.25f, "Start");
    // Widths are given at scale 1. The line may take 1.7 radii of the circle's 2, so the scale is
    // 0.25 * 1.7 / 2.5 = 0.17 and the baseline lies at 0.2 - 0.3 * 0.17 = 0.149.
    label.scale = CircleLabel::fitScale({2.5f}, 0.25f);
    EXPECT_FLOAT_EQ(label.scale, 0.25f * 1.7f / 2.5f);
    EXPECT_FLOAT_EQ(label.firstBaseline(), 0.2f - 0.3f * label.scale);
}

// The one-line rule alone is not enough here. For widths 1 to 4 in a circle of 0.3 it gives
// 0.1275; the last line's half width is then 0.255 and its offset 0.191, so its ends would lie
// 0.319 from the centre, outside the circle.
TEST(Controls, LabelOfSeveralLinesFitsItsCircle)
{
    const struct {
        const char* what;
        std::vector<float> widths;
        float size;
    } cases[] = {
        {"two lines, the second widest", {2.5f, 2.8f}, 0.18f},
        {"three lines, the middle widest", {1.0f, 3.0f, 1.5f}, 0.5f},
        {"four lines, the last widest", {1.0f, 2.0f, 3.0f, 4.0f}, 0.3f},
        {"four lines, the first widest", {4.0f, 1.0f, 1.0f, 1.0f}, 1.0f},
        {"five lines, one empty", {2.0f, 4.0f, 0.0f, 2.5f, 3.0f}, 0.5f},
    };
    for (const auto& c : cases) {
        const float scale = CircleLabel::fitScale(c.widths, c.size);
        const float n = static_cast<float>(c.widths.size());
        // A scale of 0 would pass both checks below, as every line would shrink to the centre.
        ASSERT_GT(scale, 0.0f) << c.what;
        EXPECT_LE(scale, c.size * 1.7f / *std::max_element(c.widths.begin(), c.widths.end())) << c.what;
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            // The line's middle is this far from the block's centre; its ends stay inside.
            const float offset = (static_cast<float>(i) - n * 0.5f + 0.5f) * scale;
            // Half the width and the offset are the two short sides of a right triangle, whose
            // long side is the distance from the centre to the line's end.
            const float halfWidth = c.widths[i] * scale * 0.5f;
            EXPECT_LT(std::sqrt(halfWidth * halfWidth + offset * offset), c.size) << c.what << ", line " << i;
        }
    }
}

} // namespace
} // namespace verda
