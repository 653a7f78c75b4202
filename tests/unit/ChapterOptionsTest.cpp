// The options screen: a choice takes effect and is in the options file at once, a slider's
// knob follows the pointer and sets the sound, OK and Escape fade back to the title screen.
#include "FakeClock.h"
#include "TemporaryFolder.h"
#include "ViewPointer.h"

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
    // 16:9: the layout as designed.
    ViewPointer pointer{game, Width, Height};
    Chapter* menu = nullptr;
    ChapterOptions* screen = nullptr;
    std::vector<bool> windowModes;
};

TEST_F(ChapterOptionsTest, AChoiceIsShownAndKeptAtOnce)
{
    EXPECT_TRUE(screen->difficultyButton(Difficulty::Normal)->chosen);
    EXPECT_TRUE(screen->paletteButton(Palette::Standard)->chosen);
    EXPECT_TRUE(screen->windowButton(true)->chosen);

    pointer.tap(screen->difficultyButton(Difficulty::Hard)->centre);
    pointer.tap(screen->paletteButton(Palette::ColourBlind)->centre);
    EXPECT_TRUE(screen->difficultyButton(Difficulty::Hard)->chosen);
    EXPECT_FALSE(screen->difficultyButton(Difficulty::Normal)->chosen);
    EXPECT_TRUE(screen->paletteButton(Palette::ColourBlind)->chosen);
    EXPECT_EQ(saved().difficulty, Difficulty::Hard);
    EXPECT_EQ(saved().palette, Palette::ColourBlind);
    EXPECT_TRUE(windowModes.empty());

    // The window mode goes to the window as well as to the file.
    pointer.tap(screen->windowButton(false)->centre);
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
    pointer.press(music->knob());
    EXPECT_EQ(screen->heldSlider(), music);
    // Dragged to the middle, and on past the track's left end, well off the track.
    pointer.moveTo(middle);
    EXPECT_NEAR(music->value, 0.5f, 0.01f);
    EXPECT_NEAR(options.musicVolume, 0.5f, 0.01f);
    EXPECT_NEAR(MusicPlayer::instance().volume(), 0.5f * Settings::instance().volume, 0.01f);
    pointer.moveTo(music->left + Vec2{-0.5f, 0.4f});
    EXPECT_EQ(music->value, 0.0f);
    EXPECT_EQ(saved().musicVolume, 1.0f) << "kept only when let go";
    pointer.release(music->left + Vec2{-0.5f, 0.4f});
    EXPECT_EQ(screen->heldSlider(), nullptr);
    EXPECT_EQ(saved().musicVolume, 0.0f);
    EXPECT_EQ(MusicPlayer::instance().volume(), 0.0f);
    EXPECT_EQ(game.next(), nullptr) << "letting go is no click";

    // The effects level leaves the music as it is.
    pointer.press(screen->effectsSlider()->knob());
    pointer.release(screen->effectsSlider()->left + (screen->effectsSlider()->right - screen->effectsSlider()->left) * 0.25f);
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
    pointer.tap(screen->okButton()->centre);
    EXPECT_EQ(game.next(), menu);
    game.changeChapter(screen, false);
    screen->keyDown(27);
    EXPECT_EQ(game.next(), menu);
}

} // namespace
} // namespace verda
