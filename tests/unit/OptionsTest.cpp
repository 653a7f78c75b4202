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
        Difficulty difficulty;
        bool read;
    } cases[] = {
        {"missing", nullptr, Difficulty::Normal, false},
        {"hard", "{\n\tdifficulty: \"hard\"\n}\n", Difficulty::Hard, true},
        {"relaxed", "{ difficulty: 'relaxed' }", Difficulty::Relaxed, true},
        {"unknown difficulty", "{ difficulty: \"impossible\" }", Difficulty::Normal, false},
        {"cut short", "{ difficulty: \"hard\"", Difficulty::Normal, false},
        {"not text", "\x01\x02\x03", Difficulty::Normal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(path.c_str());
        if (c.text)
            std::ofstream(path) << c.text;
        Options options(path);
        EXPECT_EQ(options.load(), c.read);
        EXPECT_EQ(options.difficulty, c.difficulty);
    }
}

TEST(Options, WhatIsSavedIsReadBack)
{
    test::TemporaryFolder folder("options");
    Options chosen(folder.path() + "/options");
    chosen.difficulty = Difficulty::Relaxed;
    ASSERT_TRUE(chosen.save());
    EXPECT_EQ(test::readFile(chosen.path()), chosen.text());
    Options read(chosen.path());
    ASSERT_TRUE(read.load());
    EXPECT_EQ(read.difficulty, Difficulty::Relaxed);
}

} // namespace
} // namespace verda
