#include "GlTestSupport.h"

#include "render/Render.h"
#include "render/RenderWindow.h"

#include <gtest/gtest.h>

namespace verda {
namespace {

// A window that reads its frames back from memory, as software rendering's present does.
struct ReadingBackWindow : RenderWindow {
    bool readsFramesBack() const override { return true; }
    void showFrameNow() override { ++framesShown; }
    int framesShown = 0;
};

// The renderer builds for the window its frames go to: for one that reads frames back it draws
// the picture into a texture, and it shows the loading animation there as it draws it.
TEST(RenderWindow, TheRendererBuildsForTheWindowItsFramesGoTo)
{
    ASSERT_TRUE(test::glContext().ok()) << "no offscreen GL ES 2 context";
    Render& render = Render::instance();
    ReadingBackWindow window;
    render.attachWindow(&window);
    render.init(640, 360);
    render.attachWindow(nullptr);
    EXPECT_GT(window.framesShown, 0) << "no loading frame reached the window";
    EXPECT_NE(render.screenFramebuffer(), 0u) << "the picture is not drawn into a texture";

    const int shownWhileAttached = window.framesShown;
    render.drawScreenIntoTexture(false);
    render.init(640, 360);
    EXPECT_EQ(window.framesShown, shownWhileAttached) << "a detached window was shown a frame";
}

} // namespace
} // namespace verda
