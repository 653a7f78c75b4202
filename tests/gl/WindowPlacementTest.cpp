// The game's window opens on the primary monitor, as XRandR places it; the monitors here are
// the test's own, answered in XRandR's place.
#include <gtest/gtest.h>

#include "X11Session.h"

#include "display/X11Window.h"

#include <cstdlib>
#include <memory>

namespace verda {
namespace {

// XRandR's three answers, as a test wants them.
struct MonitorAnswers {
    unsigned long primary; // 0: no primary output
    unsigned long crtc;    // 0: the primary output is off
    bool readable;         // whether the CRTC's rectangle can be read
    ScreenRect rect;
};

class FakeMonitors : public MonitorQuery {
public:
    explicit FakeMonitors(const MonitorAnswers& answers) : answers(answers) {}
    unsigned long primaryOutput() override { return answers.primary; }
    unsigned long crtcOf(unsigned long output) override { return output == answers.primary ? answers.crtc : 0; }
    bool crtcRect(unsigned long crtc, ScreenRect& rect) override
    {
        if (crtc != answers.crtc || !answers.readable)
            return false;
        rect = answers.rect;
        return true;
    }

private:
    MonitorAnswers answers;
};

TEST(WindowPlacement, TheWindowCoversThePrimaryMonitorOrElseTheScreen)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    test::X11Session x11;
    ASSERT_TRUE(x11.connected());
    const ScreenRect screen{0, 0, x11.screenWidth(), x11.screenHeight()};
    const struct {
        const char* what;
        MonitorAnswers answers;
        ScreenRect expected;
    } cases[] = {
        {"a primary monitor right of another", {7, 9, true, {1920, 0, 1280, 1024}}, {1920, 0, 1280, 1024}},
        {"a primary monitor below another", {7, 9, true, {0, 720, 800, 600}}, {0, 720, 800, 600}},
        {"no primary output", {0, 9, true, {1920, 0, 1280, 1024}}, screen},
        {"the primary output off", {7, 0, true, {1920, 0, 1280, 1024}}, screen},
        {"its rectangle unreadable", {7, 9, false, {1920, 0, 1280, 1024}}, screen},
        {"its rectangle empty", {7, 9, true, {1920, 0, 0, 1024}}, screen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        X11Window window;
        window.useMonitors(std::make_unique<FakeMonitors>(c.answers));
        ASSERT_TRUE(window.create("placement test"));
        int x = -1, y = -1, width = 0, height = 0;
        ASSERT_TRUE(x11.windowRect(window.window(), x, y, width, height));
        EXPECT_EQ(x, c.expected.x);
        EXPECT_EQ(y, c.expected.y);
        EXPECT_EQ(width, c.expected.width);
        EXPECT_EQ(height, c.expected.height);
    }
}

} // namespace
} // namespace verda
