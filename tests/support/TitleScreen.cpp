/*
 * Turns points of the menu layout into screen pixels and hands them to xdotool, taking the size
 * from the X session.
 */
#include "TitleScreen.h"

#include "Xdotool.h"

#include "services/Chapter.h"

namespace verda::test {

WindowPixel windowPixel(Vec2 view, int width, int height)
{
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Vec2 shown = view * Chapter::layoutScale(aspect);
    // Visible x runs from -aspect to aspect and y points up: a scaled (0, 0.5) on 1920x1080 lands
    // on (960, 270).
    return {static_cast<int>((shown.x / aspect + 1.0f) * 0.5f * static_cast<float>(width)),
            static_cast<int>((1.0f - shown.y) * 0.5f * static_cast<float>(height))};
}

bool pointAtView(const X11Session& x11, Vec2 view)
{
    const WindowPixel at = windowPixel(view, x11.screenWidth(), x11.screenHeight());
    return pointAt(at.x, at.y);
}

bool clickAtView(const X11Session& x11, Vec2 view)
{
    const WindowPixel at = windowPixel(view, x11.screenWidth(), x11.screenHeight());
    return clickAt(at.x, at.y);
}

} // namespace verda::test
