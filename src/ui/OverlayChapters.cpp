/*
 * Runs the screens laid over the level's frozen picture, all driven by one number, the alpha of
 * the tint. Entering sets it to 0, update raises it, and render passes it to the title, the panel
 * and the closing overlay pass so that they come in together. Clicks are matched against the
 * stored button pointers, the more derived class first, and what it does not handle goes down to
 * the base, which knows only the way to the main menu. The pause screen alone also runs the number
 * backwards before it hands control to the world.
 */
#include "ui/OverlayChapters.h"

#include "play/World.h"
#include "render/Render.h"
#include "services/ChapterHost.h"
#include "ui/Button.h"
#include "ui/ControlColours.h"

#include <algorithm>

namespace verda {

namespace {

constexpr int EscapeKey = 27;

constexpr Vec2 MainButtonCentre{-0.8f, -0.4f};
constexpr float MainButtonRadius = 0.18f;
constexpr Vec2 ActionButtonCentre{0.8f, -0.4f};
constexpr float ActionButtonRadius = 0.25f;

// The cast is unchecked, so the chapter registered under WorldId must be a World. Callers test for
// null, which also covers an overlay without a host.
World* worldOf(const ChapterHost* game)
{
    return game ? static_cast<World*>(game->findChapter(WorldId)) : nullptr;
}

} // namespace

ChapterSShot::ChapterSShot(int id, const std::string& overlayTitle, const Color& overlayTitleColour,
                           const Color& overlayTint)
    : Chapter(id), title(overlayTitle), titleColour(overlayTitleColour), tint(overlayTint)
{
    fitLayoutToScreen();
    tint[3] = 0.0f;
}

TextButton* ChapterSShot::addButton(Vec2 centre, float radius, const std::string& label, const Color& highlight)
{
    auto* button = new TextButton(this, centre, radius, controlColours::DarkRed, highlight, label);
    addControl(button);
    return button;
}

void ChapterSShot::resize(int width, int height)
{
    Chapter::resize(width, height);
    ChapterHost* owner = game();
    // An overlay that is not the active chapter only takes the new layout; it must not redraw the
    // snapshot or switch chapters.
    if (!owner || !owner->active() || owner->active()->id() != id())
        return;
    World* world = worldOf(owner);
    if (world && Render::exists() && Render::instance().holdsSnapshot()) {
        // The window took a new size: the level's picture is drawn again at it.
        world->drawSnapshot(0);
        return;
    }
    if (world) {
        world->setState(WorldPaused);
        // At once, and any faded change waiting is dropped.
        owner->changeChapter(world, false);
    }
}

void ChapterSShot::keyDown(int key)
{
    if (key == EscapeKey)
        leaveToMainMenu();
}

void ChapterSShot::enter()
{
    tint[3] = 0.0f;
}

void ChapterSShot::reveal(int dt)
{
    // With a dt of 16 at the normal speed each step adds 0.02, so 50 steps reach 1; the clamp
    // stops a long frame from overshooting.
    if (tint[3] < 1.0f)
        tint[3] = std::min(tint[3] + static_cast<float>(dt) * revealSpeed, 1.0f);
}

void ChapterSShot::update(int dt)
{
    reveal(dt);
}

void ChapterSShot::render(int dt)
{
    if (!Render::exists())
        return;
    // Noted only when a frame is really drawn, so pictureChanges turns false once the reveal stops
    // moving.
    drawnReveal = tint[3];
    Render& renderer = Render::instance();
    renderer.drawTitle(title, {titleColour[0], titleColour[1], titleColour[2], tint[3]}, projection());
    Chapter::render(dt);
    drawPanel(renderer);
    renderer.endOverlayFrame(tint);
}

void ChapterSShot::onClick(Control* control)
{
    if (control == mainControl)
        leaveToMainMenu();
}

void ChapterSShot::leaveToMainMenu()
{
    if (World* world = worldOf(game()))
        world->ai().suspend();
    if (Chapter* menu = game()->findChapter(MainMenuId))
        game()->changeChapter(menu, true);
}

ChapterSShot2::ChapterSShot2(int id, const std::string& overlayTitle, const Color& overlayTitleColour,
                             const Color& overlayTint, const std::string& actionLabel, const Color& actionHighlight)
    : ChapterSShot(id, overlayTitle, overlayTitleColour, overlayTint)
{
    // Setting the base's mainControl is what lets the inherited onClick recognise this button.
    mainControl = addButton(MainButtonCentre, MainButtonRadius, " Main \n Menu ");
    actionControl = addButton(ActionButtonCentre, ActionButtonRadius, actionLabel, actionHighlight);
}

void ChapterSShot2::onClick(Control* control)
{
    if (control == actionControl)
        game()->switchTo(WorldId, true);
    else
        ChapterSShot::onClick(control);
}

ChapterPause::ChapterPause()
    : ChapterSShot2(PauseId, "PAUSE", controlColours::Title, {0.7f, 0.7f, 0.7f, 0.0f}, "Continue")
{
    // Twice the normal speed, in both directions: 0.0025 per millisecond, so 400 ms for a full
    // fade.
    revealSpeed = RevealSpeed * 2.0f;
}

// Replaces the base's handling, so Escape here resumes the level and does not leave to the main
// menu.
void ChapterPause::keyDown(int key)
{
    if (key == EscapeKey)
        isResuming = true;
}

void ChapterPause::enter()
{
    ChapterSShot2::enter();
    // The same object is entered again on the next pause; a flag left set would start fading out
    // at once.
    isResuming = false;
}

void ChapterPause::update(int dt)
{
    if (!isResuming) {
        reveal(dt);
        return;
    }
    if (tint[3] > 0.0f) {
        tint[3] = std::max(tint[3] - static_cast<float>(dt) * revealSpeed, 0.0f);
        // Returns even when this step reached 0, so the switch to the world waits for the next
        // update.
        return;
    }
    // Faded out: the level goes on, unless the way to the main menu was taken meanwhile.
    if (!game()->next())
        game()->switchTo(WorldId, false);
}

void ChapterPause::onClick(Control* control)
{
    // Kept from the base, which would start the faded switch to the world immediately; here update
    // switches after its own fade.
    if (control == actionControl)
        isResuming = true;
    else
        ChapterSShot2::onClick(control);
}

void ChapterResults::enter()
{
    ChapterSShot2::enter();
    if (World* world = worldOf(game()))
        panel.show(world->results());
}

void ChapterResults::drawPanel(Render& renderer)
{
    panel.draw(renderer, projection(), tint[3]);
}

ChapterLevelCompleted::ChapterLevelCompleted()
    : ChapterResults(LevelCompletedId, "LEVEL COMPLETED", controlColours::Title, {0.5f, 0.25f, 0.1f, 0.0f}, "Next\nLevel")
{
}

ChapterLevelFailed::ChapterLevelFailed()
    : ChapterResults(LevelFailedId, "LEVEL FAILED", {1.0f, 0.1f, 0.1f, 1.0f}, {0.75f, 0.0f, 0.1f, 0.0f}, "Retry",
                     {0.75f, 0.1f, 0.1f, 1.0f})
{
}

ChapterGameOver::ChapterGameOver()
    : ChapterSShot(GameOverId, "GAME FINISHED!", controlColours::Title, {0.25f, 0.1f, 0.7f, 0.0f})
{
    // The only button is the main one, so the inherited onClick suffices.
    mainControl = addButton({0.0f, -0.4f}, MainButtonRadius, " OK ");
}

} // namespace verda
