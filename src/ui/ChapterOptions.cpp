/*
 * Lets the player change the options, with the Options record as the source the controls are set
 * from. Button clicks arrive in onClick, which writes the record, saves it and calls showChoices
 * to light the buttons again. Sliders take another path: pointerDown sets held, slideTo writes the
 * level as the pointer moves, and pointerUp saves and lets go. While held is set, moves and the
 * release of pointer 0 are not passed to the base class's handlers.
 */
#include "ui/ChapterOptions.h"

#include "render/ControlDrawing.h"
#include "render/Render.h"
#include "services/ChapterHost.h"
#include "services/Difficulty.h"
#include "ui/ChoiceButton.h"
#include "ui/ControlColours.h"
#include "ui/Slider.h"

namespace verda {

using controlColours::DarkRed;
using controlColours::Lit;
using controlColours::Caption;
using controlColours::Title;

namespace {

constexpr int EscapeKey = 27;


// The screen's rows, top to bottom: each row's name ends at NameRight, its choices start at
// FirstChoiceX, ChoiceSpacing apart.
constexpr float NameRight = -0.45f;
constexpr float NameSize = 0.085f;
constexpr float FirstChoiceX = -0.22f;
constexpr float ChoiceSpacing = 0.34f;
constexpr float ChoiceRadius = 0.15f;
constexpr float DifficultyY = 0.5f;
constexpr float PaletteY = 0.2f;
constexpr float WindowY = -0.1f;
constexpr float MusicY = -0.38f;
constexpr float EffectsY = -0.56f;
constexpr float TrackLeft = -0.32f;
constexpr float TrackRight = 0.52f;

struct Row {
    const char* name;
    float y;
};
constexpr Row Rows[] = {
    {"Difficulty", DifficultyY}, {"Colours", PaletteY}, {"Window", WindowY}, {"Music", MusicY}, {"Effects", EffectsY},
};

// Column 2 stands at -0.22 + 2 * 0.34 = 0.46. Buttons of radius 0.15 leave a gap of 0.04 between
// neighbours.
Vec2 choicePlace(int index, float y)
{
    return {FirstChoiceX + ChoiceSpacing * static_cast<float>(index), y};
}

} // namespace

ChapterOptions::ChapterOptions(Options& choices, Settings& progress)
    : Chapter(OptionsId), options(choices), settings(progress)
{
    fitLayoutToScreen();
    for (const DifficultyChoice& choice : DifficultyChoices) {
        // The enum's value is both the column and the array index; difficultyButton and onClick
        // count on this when they convert between the two.
        const int i = static_cast<int>(choice.difficulty);
        difficulties[static_cast<std::size_t>(i)] =
            new ChoiceButton(this, choicePlace(i, DifficultyY), ChoiceRadius, choice.name);
    }
    palettes = {new ChoiceButton(this, choicePlace(0, PaletteY), ChoiceRadius, "Standard"),
                new ChoiceButton(this, choicePlace(1, PaletteY), ChoiceRadius, "Colour\nblind")};
    windowModes = {new ChoiceButton(this, choicePlace(0, WindowY), ChoiceRadius, "Full\nscreen"),
                   new ChoiceButton(this, choicePlace(1, WindowY), ChoiceRadius, "Window")};
    music = new Slider({TrackLeft, MusicY}, {TrackRight, MusicY}, options.musicVolume);
    effects = new Slider({TrackLeft, EffectsY}, {TrackRight, EffectsY}, options.effectsVolume);
    ok = new TextButton(this, {0.0f, -0.82f}, 0.14f, DarkRed, Lit, " OK ");
    for (ChoiceButton* button : difficulties)
        addControl(button);
    for (ChoiceButton* button : palettes)
        addControl(button);
    for (ChoiceButton* button : windowModes)
        addControl(button);
    addControl(music);
    addControl(effects);
    addControl(ok);
    sample.bind(NewRootletSound);
    showChoices();
}

// With music at 0 and effects at 0.3, a volume of 0.5 becomes 1, because 0.5 still counts as
// muted, while 0.8 stays 0.8.
float ChapterOptions::volumeAfterLevels(float volume, float musicLevel, float effectsLevel)
{
    if (musicLevel <= 0.0f && effectsLevel <= 0.0f)
        return 0.0f;
    // Muted as the loudspeaker reads the volume.
    return volume > 0.5f ? volume : 1.0f;
}

void ChapterOptions::showChoices()
{
    for (std::size_t i = 0; i < difficulties.size(); ++i)
        difficulties[i]->chosen = static_cast<int>(options.difficulty) == static_cast<int>(i);
    for (std::size_t i = 0; i < palettes.size(); ++i)
        palettes[i]->chosen = static_cast<int>(options.palette) == static_cast<int>(i);
    windowModes[0]->chosen = options.fullScreen;
    windowModes[1]->chosen = !options.fullScreen;
    // Setting the values directly skips slideTo, so the game's volume is left alone.
    music->value = options.musicVolume;
    effects->value = options.effectsVolume;
}

void ChapterOptions::enter()
{
    // A hold left over from an earlier visit is dropped, or the next move of pointer 0 would drag
    // that slider.
    held = nullptr;
    showChoices();
}

bool ChapterOptions::pointerDown(int pointer, int x, int y)
{
    // The base class goes first because focused() is read right after it to learn which control
    // the press landed on.
    const bool picked = Chapter::pointerDown(pointer, x, y);
    if (pointer == 0 && (focused() == music || focused() == effects)) {
        held = static_cast<Slider*>(focused());
        slideTo(x, y);
    }
    return picked;
}

bool ChapterOptions::pointerMove(int pointer, int x, int y)
{
    if (pointer == 0 && held) {
        slideTo(x, y);
        return true;
    }
    return Chapter::pointerMove(pointer, x, y);
}

bool ChapterOptions::pointerUp(int pointer, int x, int y)
{
    if (pointer != 0 || !held)
        return Chapter::pointerUp(pointer, x, y);
    // The slider is remembered because held is cleared before the comparison below. slideTo writes
    // through held, so it has to run before the clearing.
    Slider* released = held;
    slideTo(x, y);
    held = nullptr;
    options.save();
    if (released == effects)
        sample.play();
    // The knob is let go, not clicked: no click is made. The mouse goes on lighting what it
    // rests on; a finger lifted leaves nothing lit.
    if (mouseInput)
        pick(x, y);
    else
        clearFocus();
    return true;
}

void ChapterOptions::slideTo(int x, int y)
{
    // held must not be null here. The level is stored in options before the volume is worked out,
    // since volumeAfterLevels is given both levels from there.
    held->value = held->valueAt(toView(x, y));
    (held == music ? options.musicVolume : options.effectsVolume) = held->value;
    if (game())
        game()->setVolume(volumeAfterLevels(settings.volume, options.musicVolume, options.effectsVolume));
}

void ChapterOptions::keyDown(int key)
{
    if (key == EscapeKey)
        game()->switchTo(MainMenuId, true);
}

void ChapterOptions::onClick(Control* control)
{
    for (std::size_t i = 0; i < difficulties.size(); ++i)
        if (control == difficulties[i])
            options.difficulty = static_cast<Difficulty>(i);
    for (std::size_t i = 0; i < palettes.size(); ++i)
        if (control == palettes[i])
            options.palette = static_cast<Palette>(i);
    if (control == windowModes[0] || control == windowModes[1]) {
        options.fullScreen = control == windowModes[0];
        // The game switches the window, as F11 does.
        if (game())
            game()->setFullScreen(options.fullScreen);
    } else if (control == ok) {
        // OK changes no option, so it returns before the save and refresh that the other controls
        // go through.
        game()->switchTo(MainMenuId, true);
        return;
    }
    options.save();
    showChoices();
}

void ChapterOptions::render(int dt)
{
    if (!Render::exists())
        return;
    Render& renderer = Render::instance();
    renderer.beginFrame({0.0f, 0.0f}, dt);
    drawCentredText(renderer, projection(), renderer.titleFont(), "OPTIONS", {0.0f, 0.79f}, 0.21f, Title);
    const Font& font = renderer.titleFont();
    // Each name ends at NameRight: one that measures 4 starts at -0.45 - 0.34 = -0.79. The
    // baseline lies 0.3 of the text size, 0.0255, below the row's y, so that the letters stand
    // about level with the choices.
    for (const Row& row : Rows)
        drawText(renderer, projection(), font, row.name, {NameRight - font.measure(row.name) * NameSize, row.y - NameSize * 0.3f},
                 NameSize, Caption);
    Chapter::render(dt);
    renderer.endFrame(nullptr, {0.0f, 0.0f, 0.0f, 0.0f});
}

} // namespace verda
