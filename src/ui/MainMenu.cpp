/*
 * Runs the title screen, where levels sit on a zooming spiral beside a column of buttons. Pointer
 * events keep two level indices, hovered and pressed, with -1 for none; a release either starts
 * the pressed level, goes to a button or turns the page. update eases the zoom towards the shown
 * page, and levelMatrix carries that zoom into the drawing. Each frame draws the spiral, then the
 * mask, then the name and buttons, which are kept in a layer and redrawn only when it is stale.
 */
#include "ui/MainMenu.h"

#include "audio/MusicPlayer.h"
#include "core/ApproxSqrt.h"
#include "play/World.h"
#include "render/ControlDrawing.h"
#include "render/MenuDrawing.h"
#include "render/Render.h"
#include "services/ChapterHost.h"
#include "ui/Button.h"
#include "ui/ControlColours.h"
#include "ui/MainMenuLayout.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>

namespace verda {

namespace {

constexpr int EscapeKey = 27;

// Serves two cases in drawLevels: the nodes of locked levels, and the numbers of levels not yet
// won that are neither hovered nor pressed.
constexpr Color Locked{0.3f, 0.05f, 0.05f, 1.0f};
constexpr Color Bright{1.0f, 0.75f, 0.25f, 1.0f};
constexpr Color Orange{1.0f, 0.5f, 0.0f, 1.0f};
constexpr Color DarkRed{0.3f, 0.05f, 0.05f, 1.0f};

constexpr const char* Name = "V.E.R.D.A";
constexpr Vec2 NameBaselineCentre{0.0f, 0.75f};
constexpr float NameSize = 0.25f;

// The title screen is where the game may sit idle longest: its frames keep to this much CPU
// time in all threads (ms) in a window of AllowancePixels, which leaves the cores of a
// two-core machine mostly to others, and to as much more in a larger window as it has more
// pixels (every target and the present grow with them; the picture is not made coarser than
// on a smaller screen to save what a larger one costs).
constexpr double FrameCpuAllowance = 7.0;
constexpr double AllowancePixels = 1280.0 * 720.0;

// Tapping nearer than this to the spiral centre shows the next page, farther than the
// outer distance the previous one.
constexpr float InnerTap = 0.5f;
constexpr float OuterTap = 1.0f;

} // namespace

MainMenu::MainMenu(Settings& progress) : Chapter(MainMenuId), settings(progress)
{
    fitLayoutToScreen();
    using namespace MainMenuLayout;
    startControl = new TextButton(this, Start.centre, Start.radius, {0.75f, 0.5f, 0.1f, 1.0f}, {1.0f, 0.75f, 0.2f, 1.0f},
                           "Start");
    exitControl = new TextButton(this, Exit.centre, Exit.radius, DarkRed, {0.75f, 0.1f, 0.1f, 1.0f}, "Exit");
    aboutControl = new TextButton(this, About.centre, About.radius, DarkRed, {0.75f, 0.5f, 0.1f, 1.0f}, "About");
    soundControl = new SoundButton(this, Sound.centre, Sound.radius, DarkRed, {0.75f, 0.5f, 0.1f, 1.0f});
    // The same threshold as in enter: a volume of exactly 0.5 counts as muted.
    soundControl->muted = !(settings.volume > 0.5f);
    optionsControl = new TextButton(this, MainMenuLayout::Options.centre, MainMenuLayout::Options.radius, DarkRed,
                                    {0.75f, 0.5f, 0.1f, 1.0f}, "Options");
    addControl(startControl);
    addControl(exitControl);
    addControl(aboutControl);
    addControl(soundControl);
    addControl(optionsControl);
}

// The subtraction is held at 0, so with unlocked at 3 or less there is only page 0. The division
// drops the remainder, so a page becomes reachable as soon as its first level counts.
int MainMenu::lastPage(const Settings& progress)
{
    return std::max(progress.unlocked - 3, 0) / MenuSpiral::PageLevels;
}

// With every level won there is no unfinished one to look for, so the first page is shown.
int MainMenu::startPage(const Settings& progress)
{
    const bool everyLevelWon = std::all_of(progress.levels.begin(), progress.levels.end(),
                                           [](int32_t wins) { return wins > 0; });
    return everyLevelWon ? 0 : progress.firstUnfinished() / MenuSpiral::PageLevels;
}

// Gives -1 when the focused control is strictly nearer than the level; on a tie the level wins.
// Without a game the reach falls back to 0.1.
int MainMenu::levelAt(Vec2 point) const
{
    const float reach = game() ? game()->pickRadius() : 0.1f;
    const MenuSpiral::Pick pick = levels.levelAt(point, zoomLevel, settings.unlocked, reach);
    // A control nearer than the level takes the tap.
    if (focused() && focused()->distance(point) < pick.distance)
        return -1;
    return pick.level;
}

bool MainMenu::pointerDown(int pointer, int x, int y)
{
    if (pointer != 0)
        return false;
    // A press on a level is kept here and not passed to pick, so a button does not get it as well.
    pressed = levelAt(toView(x, y));
    if (pressed < 0)
        return pick(x, y);
    return true;
}

bool MainMenu::pointerMove(int pointer, int x, int y)
{
    if (pointer != 0)
        return false;
    // levelAt compares with the control focused by the previous event, because pick runs only at
    // the end. Once pressed is cleared, moving back onto the level does not restore it.
    hovered = levelAt(toView(x, y));
    // Dragging off the level it went down on cancels the choice.
    if (hovered != pressed)
        pressed = -1;
    return pick(x, y);
}

bool MainMenu::pointerUp(int pointer, int x, int y)
{
    if (pointer != 0)
        return false;
    // The release is offered in a fixed order: first to the pressed level, then to the controls,
    // and last to the page turning. The earlier ones return, so one tap has one effect.
    hovered = -1;
    if (pressed >= 0) {
        if (auto* world = static_cast<World*>(game()->findChapter(WorldId)))
            world->selectLevel(pressed);
        pressed = -1;
        return true;
    }
    if (Chapter::pointerUp(pointer, x, y))
        return true;
    // Measured on the zoomed picture, not on the spiral's own coordinates. A tap 0.3 from the
    // centre asks for the next page, 1.2 for the previous one, and 0.7 does nothing and returns
    // false. At the first or last page the tap still counts as handled.
    const Vec2 fromCentre = toView(x, y) - levels.onScreen(MenuSpiral::Centre, zoomLevel);
    const float d = approxSqrt(dot(fromCentre, fromCentre));
    if (d < InnerTap && shownPage < lastPage(settings))
        ++shownPage;
    if (d > OuterTap && shownPage > 0)
        --shownPage;
    return d < InnerTap || d > OuterTap;
}

void MainMenu::keyDown(int key)
{
    if (key == EscapeKey)
        game()->quit();
}

void MainMenu::enter()
{
    if (MusicPlayer::exists()) {
        MusicPlayer& music = MusicPlayer::instance();
        // Track 0 exists only in a playlist that is not empty, and at volume 0 no track is
        // started.
        if (!music.playlist().empty() && music.volume() > 0.0f)
            music.playTrack(0);
    }
    // Indices left from the last visit would light a level nobody points at, or start it on the
    // next release.
    hovered = pressed = -1;
    shownPage = startPage(settings);
    // The options screen may have turned the sound on or off.
    soundControl->muted = !(settings.volume > 0.5f);
}

void MainMenu::update(int dt)
{
    // Each step covers a share of the remaining way: with dt 20 the share is 0.1, so a zoom of 1
    // heading for 2 becomes 1.1, then 1.19.
    const float step = static_cast<float>(dt) * 0.005f;
    zoomLevel = (1.0f - step) * zoomLevel + step * MenuSpiral::pageZoom(shownPage);
    // Advances per call, whatever dt is: one full sway takes about 628 updates.
    swayClock += 0.01f;
    levels.grow(std::sin(swayClock), shownPage);
}

// Read from right to left: the spiral's centre is moved to the origin, scaled, and moved back with
// the lift added. The centre itself therefore shifts only by the lift, whatever the zoom.
Mat4 MainMenu::levelMatrix() const
{
    const Vec2 c = MenuSpiral::Centre;
    return projection() * Mat4::translation(c.x, c.y + levels.lift(zoomLevel))
           * Mat4::scaling(zoomLevel, zoomLevel, zoomLevel) * Mat4::translation(-c.x, -c.y);
}

// Turns a size in pixels into a text size in the spiral's own units. The zoom is divided out
// because levelMatrix multiplies it in again: 14 pixels with digits 0.7 high, 400 pixels per unit
// and zoom 2 give 14 / 560 = 0.025. Without a renderer or a usable height the result is 0.
float MainMenu::smallestNumber() const
{
    const float digits = Render::exists() ? Render::instance().titleFont().inkHeight("0123456789") : 0.0f;
    if (!(digits > 0.0f) || !(unitPixels() > 0.0f))
        return 0.0f;
    // On a screen smaller than NumberScreen the numbers shrink with everything else.
    const float pixels = NumberPixels * std::min(1.0f, unitPixels() / (NumberScreen * 0.5f));
    return pixels / (digits * unitPixels() * zoomLevel);
}

std::array<float, 4> MainMenu::spiralOnScreen() const
{
    // The level matrix scales and moves, so the box's corners stay its corners.
    const MenuSpiral::Box box = levels.bounds(smallestNumber());
    // The box is taken with the same smallest number size that drawLevels uses, so both follow the
    // same zoom and screen. Elements 12 and 13 of the matrix hold the translation.
    const Mat4 matrix = levelMatrix();
    const auto onScreen = [&matrix](Vec2 p) {
        return Vec2{matrix[0] * p.x + matrix[4] * p.y + matrix[12], matrix[1] * p.x + matrix[5] * p.y + matrix[13]};
    };
    const Vec2 low = onScreen(box.low);
    const Vec2 high = onScreen(box.high);
    // The corners are sorted so that the result is left, bottom, right, top in the projected
    // coordinates.
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
}

void MainMenu::drawLevels()
{
    Render& renderer = Render::instance();
    const Mat4 matrix = levelMatrix();
    const auto chosen = [this](int level) { return level == hovered || level == pressed; };
    // Locked, chosen and open nodes, each colour in one draw.
    std::vector<LevelNodeShape> locked, bright, open;
    for (const SpiralNode& node : levels.nodes()) {
        // Locked is tested first, so a locked node is not lit even if it is hovered. Levels count
        // from 0 and the one equal to unlocked is open.
        auto& group = node.level > settings.unlocked ? locked : chosen(node.level) ? bright : open;
        group.push_back({node.stalkBase, node.stalkEnd, node.centre, node.radius});
    }
    drawLevelNodes(renderer, matrix, locked, Locked);
    drawLevelNodes(renderer, matrix, bright, Bright);
    drawLevelNodes(renderer, matrix, open, Orange);
    drawSpiralStem(renderer, matrix, levels.stem(), Orange);
    std::vector<CentredLabel> numbers;
    const float smallest = smallestNumber();
    for (const SpiralNode& node : levels.nodes()) {
        const bool won = settings.levels[static_cast<std::size_t>(node.level)] > 0;
        // Being chosen raises a number by one shade: from Orange to Bright for a level that was
        // won, from Locked to Orange for one that was not.
        const Color& colour = won ? (chosen(node.level) ? Bright : Orange) : (chosen(node.level) ? Orange : Locked);
        const float size = MenuSpiral::numberSize(node.radius, smallest);
        // The baseline is lowered by 0.3 of the text size to centre the digits on the node: 0.06
        // for size 0.2. Level 0 is shown as 1.
        numbers.push_back({std::to_string(node.level + 1), {node.centre.x, node.centre.y - size * 0.3f}, size, colour});
    }
    drawCentredLabels(renderer, matrix, renderer.titleFont(), numbers);
}

// Bit 0 is the muted state and bits 1 to 5 are the highlights in array order: a muted, highlighted
// sound button gives 1 + 16 = 17. The layer is checked against this value, so any new state that
// changes how the buttons look needs a bit of its own.
std::uint32_t MainMenu::nameAndButtonsLook() const
{
    std::uint32_t look = soundControl->muted ? 1u : 0u;
    const Control* controls[] = {startControl, exitControl, aboutControl, soundControl, optionsControl};
    for (std::size_t i = 0; i < std::size(controls); ++i)
        if (controls[i]->highlighted)
            look |= 2u << i;
    return look;
}

// Runs only in frames where the layer is stale, so nothing that must advance every frame belongs
// here.
void MainMenu::drawNameAndButtons(int dt)
{
    Render& renderer = Render::instance();
    drawCentredText(renderer, projection(), renderer.titleFont(), Name, NameBaselineCentre, NameSize, controlColours::Title);
    Chapter::render(dt);
}

void MainMenu::layNameAndButtons(int dt)
{
    Render& renderer = Render::instance();
    MenuLayer& layer = renderer.menuLayer();
    const std::uint32_t look = nameAndButtonsLook();
    if (layer.stale(renderer, look)) {
        layer.startDrawing(renderer, look);
        drawNameAndButtons(dt);
        layer.finishDrawing(renderer);
    }
    // Done every frame, whether or not the layer was just redrawn.
    layer.lay(renderer, nameAndButtonsOnScreen());
}

// Gives the areas the layer is laid on: one for the name's ink, one for the whole button column. A
// button added to the screen has to join the list here as well as the one in nameAndButtonsLook.
std::vector<TextureArea> MainMenu::nameAndButtonsOnScreen() const
{
    const Render& renderer = Render::instance();
    const auto texture = [this](Vec2 low, Vec2 high) {
        const Mat4& matrix = projection();
        // Maps projected -1..1 to 0..1, using only the projection's scales: x = 0.5 with a scale
        // of 0.6 gives 0.65. A projection with an offset would need that added.
        return TextureArea{low.x * matrix[0] * 0.5f + 0.5f, low.y * matrix[5] * 0.5f + 0.5f,
                           high.x * matrix[0] * 0.5f + 0.5f, high.y * matrix[5] * 0.5f + 0.5f};
    };
    const std::array<float, 4> ink = renderer.titleFont().inkBox(Name);
    const float nameLeft = NameBaselineCentre.x - NameSize * renderer.titleFont().measure(Name) * 0.5f;
    std::vector<TextureArea> areas = {texture({nameLeft + ink[0] * NameSize, NameBaselineCentre.y + ink[1] * NameSize},
                                              {nameLeft + ink[2] * NameSize, NameBaselineCentre.y + ink[3] * NameSize})};
    // The buttons stand in a column; their labels and the loudspeaker lie inside their rings.
    Vec2 low{1e9f, 1e9f};
    // The limits start inverted, so the first button replaces them whatever its place.
    Vec2 high{-1e9f, -1e9f};
    for (const Button* button : std::initializer_list<const Button*>{startControl, exitControl, aboutControl,
                                                                      soundControl, optionsControl}) {
        low = {std::min(low.x, button->centre.x - button->radius), std::min(low.y, button->centre.y - button->radius)};
        high = {std::max(high.x, button->centre.x + button->radius),
                std::max(high.y, button->centre.y + button->radius)};
    }
    areas.push_back(texture(low, high));
    return areas;
}

void MainMenu::render(int dt)
{
    if (!Render::exists())
        return;
    Render& renderer = Render::instance();
    renderer.beginFrame({0.0f, 0.0f}, dt);
    const double pixels = static_cast<double>(renderer.width()) * static_cast<double>(renderer.height());
    // A frame of 1280 x 720 or smaller gets 7 ms; 2560 x 1440 has four times the pixels and gets
    // 28.
    renderer.limitFrameCpu(FrameCpuAllowance * std::max(1.0, pixels / AllowancePixels));
    drawLevels();
    renderer.profile().mark("title: spiral");
    // The mask comes after the spiral, whose box it is given, and before the name and buttons,
    // which are laid over the result.
    drawMenuMask(renderer, spiralOnScreen());
    renderer.profile().mark("title: mask");
    layNameAndButtons(dt);
    renderer.profile().mark("title: name and buttons");
    renderer.endFrame(nullptr, {0.0f, 0.0f, 0.0f, 0.0f});
}

void MainMenu::onClick(Control* control)
{
    if (control == startControl) {
        // The cast relies on the chapter registered under WorldId being a World; a null result
        // stays null and the click does nothing.
        if (auto* world = static_cast<World*>(game()->findChapter(WorldId)))
            world->playFirstUnfinished();
    } else if (control == exitControl) {
        game()->quit();
    } else if (control == aboutControl) {
        if (Chapter* credits = game()->findChapter(AboutId))
            game()->changeChapter(credits, true);
    } else if (control == optionsControl) {
        game()->switchTo(OptionsId, true);
    } else if (control == soundControl) {
        // SoundButton::click has already flipped muted by now, so this is the new state. The
        // values 0 and 1 lie on either side of the 0.5 that enter tests.
        game()->setVolume(soundControl->muted ? 0.0f : 1.0f);
    }
}

} // namespace verda
