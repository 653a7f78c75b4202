/*
 * Shows the credits and turns input into one of two actions: going back to the main menu or
 * opening the game's page. The constructor makes the link only for a non-empty address, so
 * pageLink may stay null and resize has to check it. Clicks come back through onClick, which tells
 * the controls apart by pointer.
 */
#include "ui/ChapterAbout.h"

#include "platform/OpenUrl.h"
#include "render/ControlDrawing.h"
#include "render/Render.h"
#include "services/BuildInfo.h"
#include "services/ChapterHost.h"
#include "ui/Button.h"
#include "ui/ControlColours.h"
#include "ui/HyperLink.h"

namespace verda {

using controlColours::DarkRed;
using controlColours::Lit;
using controlColours::Caption;
using controlColours::Title;

namespace {

constexpr int EscapeKey = 27;

constexpr float LinkHeight = 0.085f;
constexpr float VersionHeight = 0.06f;

// The game's own team made it; its sounds and music come from its own synthesiser. The
// names are padded so that the two name lines lean towards each other.
constexpr const char* DesignCredits = "Design\n Programming \n\nVerda   \n   Team";
constexpr const char* MusicCredits = "Music\nSound FX\n\nVerda's   \n   synthesiser";

// Lets the screen be built without a renderer: the link then gets a null font, and HyperLink
// neither measures nor draws its text.
Render* rendererIfAny()
{
    return Render::exists() ? &Render::instance() : nullptr;
}

} // namespace

ChapterAbout::ChapterAbout(std::string page)
    : Chapter(AboutId), designLabel({-0.6f, 0.15f}, 0.5f, DesignCredits), musicLabel({0.6f, -0.15f}, 0.5f, MusicCredits),
      pageAddress(std::move(page)), openPage(openUrl)
{
    fitLayoutToScreen();
    ok = new TextButton(this, {0.0f, -0.725f}, 0.175f, DarkRed, Lit, " OK ");
    addControl(ok);
    if (!pageAddress.empty()) {
        Render* renderer = rendererIfAny();
        pageLink = new HyperLink(this, shownAddress(pageAddress), renderer ? &renderer->textFont() : nullptr,
                                 LinkHeight, DarkRed, Lit);
        addControl(pageLink);
    }
}

std::string ChapterAbout::shownAddress(const std::string& url)
{
    // A five-letter scheme puts the separator at index 5, so the text from index 8 on is shown;
    // without a separator the address is shown whole.
    const std::string::size_type scheme = url.find("://");
    return scheme == std::string::npos ? url : url.substr(scheme + 3);
}

void ChapterAbout::resize(int width, int height)
{
    Chapter::resize(width, height);
    // With a half width of 1.78 the line starts at x = -1.76.
    if (pageLink)
        pageLink->position = {0.02f - screenHalfSize().x, -0.98f};
}

void ChapterAbout::keyDown(int key)
{
    if (key == EscapeKey)
        backToMainMenu();
}

void ChapterAbout::onClick(Control* control)
{
    // An empty opener is skipped, since calling an empty std::function throws.
    if (control == ok)
        backToMainMenu();
    else if (control == pageLink && openPage)
        openPage(pageAddress);
}

void ChapterAbout::backToMainMenu()
{
    if (Chapter* menu = game()->findChapter(MainMenuId))
        game()->changeChapter(menu, true);
}

void ChapterAbout::render(int dt)
{
    if (!Render::exists())
        return;
    Render& renderer = Render::instance();
    renderer.beginFrame({0.0f, 0.0f}, dt);
    drawBubbles(renderer, projection(), {{designLabel.centre, designLabel.size}, {musicLabel.centre, musicLabel.size}});
    designLabel.draw(renderer, projection(), Caption);
    musicLabel.draw(renderer, projection(), Caption);
    drawCentredText(renderer, projection(), renderer.titleFont(), "ABOUT", {0.0f, 0.79f}, 0.21f, Title);
    Chapter::render(dt);
    // The version, small in the lower right corner, level with the link line.
    const std::string version = std::string("version ") + build::version;
    // The text is placed by its left end, so its width is taken off the right edge: a measure of 5
    // at size 0.06 moves the start 0.3 to the left.
    const float right = screenHalfSize().x - 0.02f;
    drawText(renderer, projection(), renderer.textFont(), version,
             {right - renderer.textFont().measure(version) * VersionHeight, -0.98f}, VersionHeight, DarkRed);
    renderer.endFrame(nullptr, {0.0f, 0.0f, 0.0f, 0.0f});
}

} // namespace verda
