/*
 * Checks the options file in both directions: text written by hand is loaded and compared field by
 * field, and saved choices are loaded back by a second object. Loading is all or nothing: when
 * load() returns false, every field is expected at its default, even those the text set validly
 * before the bad part. Both tests keep their file in a temporary folder.
 */
#include "FileContents.h"
#include "TemporaryFolder.h"

#include "services/Options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace verda {
namespace {

// What the options file holds when the game reads it, and what the player then plays with.
TEST(Options, ADamagedOrMissingFileGivesTheDefaults)
{
    test::TemporaryFolder folder("options");
    const std::string path = folder.path() + "/options";
    struct Case {
        const char* what;
        const char* text; // null: no file
        // What load() must return; a missing file counts as not read, just like a damaged one.
        bool read;
        Difficulty difficulty;
        Palette palette;
        bool fullScreen;
        // The volume expected after loading, not the number in the text: music 3 comes out as 1.0
        // and effects -0.5 as 0.0.
        float music;
        float effects;
    } cases[] = {
        {"missing", nullptr, false, Difficulty::Normal, Palette::Standard, true, 1.0f, 1.0f},
        {"hard", "{\n\tdifficulty: \"hard\"\n}\n", true, Difficulty::Hard, Palette::Standard, true, 1.0f, 1.0f},
        {"relaxed", "{ difficulty: 'relaxed' }", true, Difficulty::Relaxed, Palette::Standard, true, 1.0f, 1.0f},
        {"every choice", "{ difficulty: 'hard', palette: 'colourblind', window: 'window', music: 0.25, effects: 0 }",
         true, Difficulty::Hard, Palette::ColourBlind, false, 0.25f, 0.0f},
        {"levels outside 0 .. 1 brought inside", "{ music: 3, effects: -0.5 }", true, Difficulty::Normal,
         Palette::Standard, true, 1.0f, 0.0f},
        {"unknown difficulty", "{ difficulty: \"impossible\" }", false, Difficulty::Normal, Palette::Standard, true,
         1.0f, 1.0f},
        {"a level that is not a number costs the other choices too",
         "{ palette: 'colourblind', music: 'loud' }", false, Difficulty::Normal, Palette::Standard, true, 1.0f, 1.0f},
        {"unknown key", "{ window: 'window', colours: 'pink' }", false, Difficulty::Normal, Palette::Standard, true,
         1.0f, 1.0f},
        {"a nested object", "{ window: { mode: 'window' } }", false, Difficulty::Normal, Palette::Standard, true, 1.0f,
         1.0f},
        {"cut short", "{ difficulty: \"hard\", palette: 'colourblind'", false, Difficulty::Normal, Palette::Standard,
         true, 1.0f, 1.0f},
        {"not text", "\x01\x02\x03", false, Difficulty::Normal, Palette::Standard, true, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one path, so a case without text would otherwise find the file of the
        // case before it.
        std::remove(path.c_str());
        // The stream is a temporary that closes at the end of its statement, so the text is on
        // disk before load() opens the file.
        if (c.text)
            std::ofstream(path) << c.text;
        // A new object for each case, so that no value carries over from the last one.
        Options options(path);
        EXPECT_EQ(options.load(), c.read);
        EXPECT_EQ(options.difficulty, c.difficulty);
        EXPECT_EQ(options.palette, c.palette);
        EXPECT_EQ(options.fullScreen, c.fullScreen);
        EXPECT_FLOAT_EQ(options.musicVolume, c.music);
        EXPECT_FLOAT_EQ(options.effectsVolume, c.effects);
    }
}

TEST(Options, WhatIsSavedIsReadBack)
{
    test::TemporaryFolder folder("options");
    Options chosen(folder.path() + "/options");
    // All five values differ from the defaults, so a load that changed nothing would fail below.
    chosen.difficulty = Difficulty::Relaxed;
    chosen.palette = Palette::ColourBlind;
    chosen.fullScreen = false;
    chosen.musicVolume = 0.3f;
    chosen.effectsVolume = 0.75f;
    ASSERT_TRUE(chosen.save());
    EXPECT_EQ(test::readFile(chosen.path()), chosen.text());
    Options read(chosen.path());
    ASSERT_TRUE(read.load());
    EXPECT_EQ(read.difficulty, Difficulty::Relaxed);
    EXPECT_EQ(read.palette, Palette::ColourBlind);
    EXPECT_FALSE(read.fullScreen);
    // 0.3 has no exact binary form and passes through text, hence the comparison with a small
    // tolerance.
    EXPECT_FLOAT_EQ(read.musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(read.effectsVolume, 0.75f);
}

} // namespace
} // namespace verda
