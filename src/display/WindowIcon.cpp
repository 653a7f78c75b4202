#include "display/WindowIcon.h"

#include "display/GameIcon.h"

#include <X11/Xatom.h>

#include <vector>

namespace verda {

void setWindowIcon(Display* display, Window window)
{
    // Width, height, then the pixels, for each size; 32-bit items travel as longs in Xlib.
    std::vector<unsigned long> data;
    for (int i = 0; i < gameIconImageCount; ++i) {
        const GameIconImage& image = gameIconImages[i];
        data.push_back(static_cast<unsigned long>(image.size));
        data.push_back(static_cast<unsigned long>(image.size));
        data.insert(data.end(), image.argb, image.argb + image.size * image.size);
    }
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, window, icon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
}

} // namespace verda
