/*
 * Turns window pixels into view coordinates and uses them to focus, light and click a chapter's
 * controls. Pressing and moving pointer 0 both go through pick(), which focuses the nearest
 * control in reach, and the release clicks whatever is focused then without looking at its own
 * position. resize() must come first, because toView() maps every pixel to the origin until the
 * window has a size.
 */
#include "services/Chapter.h"

#include "services/ChapterHost.h"
#include "services/Control.h"

namespace verda {

bool mouseInput = true;

Chapter::Chapter(int id) : chapterId(id) {}

Chapter::~Chapter()
{
    for (Control* control : ownedControls)
        delete control;
}

void Chapter::resize(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    const float aspect = newHeight > 0 ? static_cast<float>(newWidth) / static_cast<float>(newHeight) : 1.0f;
    // At 4:3 the aspect is 1.333, so a fitted layout gets the scale 0.75 and its half width
    // becomes 1.333 / 0.75 = 1.778, that of a 16:9 screen.
    scale = fitsLayout ? layoutScale(aspect) : 1.0f;
    // z is scaled too: lines drawn under the projection stay one pixel wide.
    projectionMatrix = Mat4::chapterProjection(aspect) * Mat4::scaling(scale, scale, scale);
}

bool Chapter::pointerDown(int pointer, int x, int y)
{
    return pointer == 0 && pick(x, y);
}

bool Chapter::pointerMove(int pointer, int x, int y)
{
    return pointer == 0 && pick(x, y);
}

bool Chapter::pointerUp(int pointer, int /*x*/, int /*y*/)
{
    if (pointer != 0 || !focusedControl)
        return false;
    // A click that makes the chapter leave clears focusedControl, so the local copy is what can
    // still be unlit afterwards.
    Control* clicked = focusedControl;
    clicked->click();
    if (!mouseInput)
        clicked->unhighlight();
    focusedControl = nullptr;
    return true;
}

void Chapter::leave()
{
    clearFocus();
}

void Chapter::clearFocus()
{
    if (focusedControl) {
        focusedControl->unhighlight();
        focusedControl = nullptr;
    }
}

void Chapter::render(int /*dt*/)
{
    for (Control* control : ownedControls)
        control->draw();
}

void Chapter::addControl(Control* control)
{
    control->owner = this;
    ownedControls.push_back(control);
}

bool Chapter::pick(int x, int y)
{
    const Vec2 point = toView(x, y);
    Control* best = nullptr;
    // The radius is the first distance to beat, and the comparison is strict: a control exactly on
    // the radius is not picked, and of two equally near the one added first wins.
    float bestDistance = owningGame ? owningGame->pickRadius() : 0.1f;
    for (Control* control : ownedControls) {
        const float d = control->distance(point);
        if (d < bestDistance) {
            best = control;
            bestDistance = d;
        }
    }
    // Every other lit control goes dark, not only the focused one: a click with the mouse
    // clears the focus but leaves the clicked control lit while the mouse rests on it.
    for (Control* control : ownedControls)
        if (control != best && control->highlighted)
            control->unhighlight();
    focusedControl = best;
    if (best)
        best->highlight();
    return focusedControl != nullptr;
}

Vec2 Chapter::toView(int x, int y) const
{
    if (width <= 0 || height <= 0)
        return {};
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // In a 1600 x 900 window at scale 1, pixel (800, 450) gives (0, 0) and the top right corner
    // (1600, 0) gives (1.778, 1).
    return Vec2{(2.0f * static_cast<float>(x) / static_cast<float>(width) - 1.0f) * aspect,
                2.0f * (1.0f - static_cast<float>(y) / static_cast<float>(height)) - 1.0f}
           * (1.0f / scale);
}

Vec2 Chapter::screenHalfSize() const
{
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    return Vec2{aspect, 1.0f} * (1.0f / scale);
}

} // namespace verda
