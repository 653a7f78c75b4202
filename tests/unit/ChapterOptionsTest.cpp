// The options screen: a choice takes effect and is in the options file at once, a slider's
// knob follows the pointer and sets the sound, OK and Escape fade back to the title screen.
#include "FakeClock.h"
#include "TemporaryFolder.h"

#include "app/Game.h"
#include "audio/MusicPlayer.h"
#include "audio/EffectVoices.h"
#include "services/Options.h"
#include "services/Settings.h"
#include "ui/ChapterOptions.h"
#include "ui/ChoiceButton.h"
#include "ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace verda {
namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

class ChapterOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mouseInput = true;
        game.useOptions(&options);
        game.onWindowMode([this](bool fullScreen) { windowModes.push_back(fullScreen); });
        game.addChapter(menu = new Chapter(MainMenuId));
        game.addChapter(screen = new ChapterOptions(options, progress));
        game.resize(Width, Height);
        game.changeChapter(screen, false);
    }
    void TearDown() override { Settings::instance().volume = 1.0f; }

    // The window pixel of a point of the screen (16:9: the layout as designed).
    static std::pair<int, int> pixelOf(Vec2 view)
    {
        const float aspect = static_cast<float>(Width) / Height;
        return {static_cast<int>(std::lround((view.x / aspect + 1.0f) * 0.5f * Width)),
                static_cast<int>(std::lround((1.0f - view.y) * 0.5f * Height))};
    }
    void press(Vec2 view)
    {
        const auto [x, y] = pixelOf(view);
        game.pointerMove(0, x, y);
        game.pointerDown(0, x, y);
    }
    void moveTo(Vec2 view)
    {
        const auto [x, y] = pixelOf(view);
        game.pointerMove(0, x, y);
    }
    void release(Vec2 view)
    {
        const auto [x, y] = pixelOf(view);
        game.pointerUp(0, x, y);
    }
    void tap(Vec2 view)
    {
        press(view);
        release(view);
    }
    // The options file as the next start of the game reads it.
    Options saved() const
    {
        Options read(options.path());
        read.load();
        return read;
    }

    test::TemporaryFolder folder{"options-screen"};
    Options options{folder.path() + "/options"};
    Settings progress{""};
    Game game{test::stillClock};
    Chapter* menu = nullptr;
    ChapterOptions* screen = nullptr;
    std::vector<bool> windowModes;
};

TEST_F(ChapterOptionsTest, AChoiceIsShownAndKeptAtOnce)
{
    EXPECT_TRUE(screen->difficultyButton(Difficulty::Normal)->chosen);
    EXPECT_TRUE(screen->paletteButton(Palette::Standard)->chosen);
    EXPECT_TRUE(screen->windowButton(true)->chosen);

    tap(screen->difficultyButton(Difficulty::Hard)->centre);
    tap(screen->paletteButton(Palette::ColourBlind)->centre);
    EXPECT_TRUE(screen->difficultyButton(Difficulty::Hard)->chosen);
    EXPECT_FALSE(screen->difficultyButton(Difficulty::Normal)->chosen);
    EXPECT_TRUE(screen->paletteButton(Palette::ColourBlind)->chosen);
    EXPECT_EQ(saved().difficulty, Difficulty::Hard);
    EXPECT_EQ(saved().palette, Palette::ColourBlind);
    EXPECT_TRUE(windowModes.empty());

    // The window mode goes to the window as well as to the file.
    tap(screen->windowButton(false)->centre);
    EXPECT_EQ(windowModes, std::vector<bool>{false});
    EXPECT_TRUE(screen->windowButton(false)->chosen);
    EXPECT_FALSE(saved().fullScreen);

    // F11 changed it meanwhile: the screen shows it when next entered.
    game.setFullScreen(true);
    game.changeChapter(menu, false);
    game.changeChapter(screen, false);
    EXPECT_TRUE(screen->windowButton(true)->chosen);
    EXPECT_EQ(game.next(), nullptr);
}

TEST_F(ChapterOptionsTest, TheKnobFollowsThePointerAndTheLevelIsKeptWhenLetGo)
{
    Slider* music = screen->musicSlider();
    const Vec2 middle = (music->left + music->right) * 0.5f;
    press(music->knob());
    EXPECT_EQ(screen->heldSlider(), music);
    // Dragged to the middle, and on past the track's left end, well off the track.
    moveTo(middle);
    EXPECT_NEAR(music->value, 0.5f, 0.01f);
    EXPECT_NEAR(options.musicVolume, 0.5f, 0.01f);
    EXPECT_NEAR(MusicPlayer::instance().volume(), 0.5f * Settings::instance().volume, 0.01f);
    moveTo(music->left + Vec2{-0.5f, 0.4f});
    EXPECT_EQ(music->value, 0.0f);
    EXPECT_EQ(saved().musicVolume, 1.0f) << "kept only when let go";
    release(music->left + Vec2{-0.5f, 0.4f});
    EXPECT_EQ(screen->heldSlider(), nullptr);
    EXPECT_EQ(saved().musicVolume, 0.0f);
    EXPECT_EQ(MusicPlayer::instance().volume(), 0.0f);
    EXPECT_EQ(game.next(), nullptr) << "letting go is no click";

    // The effects level leaves the music as it is.
    press(screen->effectsSlider()->knob());
    release(screen->effectsSlider()->left + (screen->effectsSlider()->right - screen->effectsSlider()->left) * 0.25f);
    EXPECT_NEAR(saved().effectsVolume, 0.25f, 0.01f);
    EXPECT_NEAR(effectsGain, 0.25f * Settings::instance().volume, 0.01f);
    EXPECT_EQ(saved().musicVolume, 0.0f);
}

TEST(ChapterOptions, TheLevelsDecideWhetherTheSoundIsMuted)
{
    const struct {
        const char* what;
        float volume, music, effects;
        float after;
    } cases[] = {
        {"on, a level lowered", 1.0f, 0.4f, 1.0f, 1.0f},
        {"on, both levels to 0: muted", 1.0f, 0.0f, 0.0f, 0.0f},
        {"muted, a level raised: on", 0.0f, 0.3f, 0.0f, 1.0f},
        {"muted as the loudspeaker reads a low volume, a level raised: on", 0.4f, 0.3f, 0.0f, 1.0f},
        {"a volume of an older file kept while on", 0.8f, 0.5f, 0.5f, 0.8f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChapterOptions::volumeAfterLevels(c.volume, c.music, c.effects), c.after) << c.what;
}

TEST_F(ChapterOptionsTest, OkAndEscapeFadeBackToTheTitleScreen)
{
    tap(screen->okButton()->centre);
    EXPECT_EQ(game.next(), menu);
    game.changeChapter(screen, false);
    screen->keyDown(27);
    EXPECT_EQ(game.next(), menu);
}

} // namespace
} // namespace verda
