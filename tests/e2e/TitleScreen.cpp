#include "TitleScreen.h"

#include "GameProcess.h"

#include <string>

namespace verda::e2e {

bool clickAtView(const X11Session& x11, float viewX, float viewY)
{
    const float width = static_cast<float>(x11.screenWidth());
    const float height = static_cast<float>(x11.screenHeight());
    const int x = static_cast<int>((viewX * height / width + 1.0f) * 0.5f * width);
    const int y = static_cast<int>((1.0f - viewY) * 0.5f * height);
    // A moment between the move and the press, as a hand leaves it.
    return runToEnd({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "sleep", "0.1", "click", "1"},
                    10000) == 0;
}

} // namespace verda::e2e
