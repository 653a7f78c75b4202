/*
 * Drives BestTimes through real files in a temporary folder, checking both what the object answers
 * and what reaches the disk. Saved results are confirmed by loading a second object from the same
 * path, so a value held only in memory cannot pass. Damaged input is built from one well-formed
 * text, and the last test does without a path.
 */
#include "FileContents.h"
#include "TemporaryFolder.h"

#include "services/BestTimes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace verda {
namespace {

// The file's text with the given best time for level 3 and none for the others.
std::string fileWithLevelThree(const std::string& value)
{
    // The value goes in unquoted and unchecked, so "81240, 0" adds an extra element and makes the
    // list one too long.
    std::string text = "{ best: [0, 0, 0, " + value;
    for (int level = 4; level < Settings::LevelCount; ++level)
        text += ", 0";
    return text + "] }";
}

// A win counts as the level's best when it is the first or quicker than the best so far, and
// the file is written then; a slower win or one as quick leaves both alone.
TEST(BestTimes, AWinIsKeptWhenItIsTheQuickest)
{
    test::TemporaryFolder folder("besttimes");
    const std::string path = folder.path() + "/besttimes";
    BestTimes times(path);
    // The rows share one object and build on each other: level 7 goes from 95000 to 61020, with a
    // slower and an equal time refused between. Level 49 is accepted, while 50 and -1 are refused
    // and read back as 0.
    const struct {
        int level;
        uint32_t milliseconds;
        bool best;
        uint32_t bestAfter;
    } wins[] = {
        {7, 95000, true, 95000},  {7, 120000, false, 95000}, {7, 95000, false, 95000},
        {7, 61020, true, 61020},  {0, 300000, true, 300000}, {49, 1, true, 1},
        {50, 1000, false, 0},     {-1, 1000, false, 0},
    };
    for (const auto& win : wins) {
        const std::string before = test::readFile(path);
        const bool best = times.recordWin(win.level, win.milliseconds);
        EXPECT_EQ(best, win.best) << "level " << win.level << " in " << win.milliseconds << " ms";
        EXPECT_EQ(times.best(win.level), win.bestAfter) << "level " << win.level;
        if (best) {
            BestTimes reread(path);
            ASSERT_TRUE(reread.load());
            EXPECT_EQ(reread.best(win.level), win.milliseconds) << "saved at once";
        } else {
            EXPECT_EQ(test::readFile(path), before) << "not written again";
        }
    }
    EXPECT_EQ(times.best(7), 61020u);
    EXPECT_EQ(times.best(3), 0u);
}

TEST(BestTimes, ADamagedOrMissingFileMeansNoBestTimes)
{
    test::TemporaryFolder folder("besttimes");
    const std::string path = folder.path() + "/besttimes";
    // A refused file yields nothing, even where level 3's time is intact: the cut at 40 characters
    // falls after "81240" and five more zeros, yet 0 is expected.
    const struct {
        const char* what;
        std::string text; // "-" for no file
        bool read;
        uint32_t levelThree;
    } cases[] = {
        {"missing", "-", false, 0},
        {"as written", fileWithLevelThree("81240"), true, 81240},
        {"a time below zero", fileWithLevelThree("-5"), false, 0},
        {"a time that is not whole", fileWithLevelThree("81.5"), false, 0},
        {"a word for a time", fileWithLevelThree("\"fast\""), false, 0},
        {"a level too few", "{ best: [0, 0, 0, 81240] }", false, 0},
        {"a level too many", fileWithLevelThree("81240, 0"), false, 0},
        {"another key", "{ best: [0], volume: 0.5 }", false, 0},
        {"cut short", fileWithLevelThree("81240").substr(0, 40), false, 0},
        {"not text", "\x01\x02\x03", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's recordWin left a file here, which would spoil the "missing" case.
        std::remove(path.c_str());
        if (c.text != "-")
            std::ofstream(path) << c.text;
        BestTimes times(path);
        EXPECT_EQ(times.load(), c.read);
        EXPECT_EQ(times.best(3), c.levelThree);
        for (int level = 0; level < Settings::LevelCount; ++level) {
            if (level != 3) {
                EXPECT_EQ(times.best(level), 0u) << "level " << level;
            }
        }
        // The first win after a damaged file writes a whole, readable one.
        EXPECT_TRUE(times.recordWin(12, 42000));
        BestTimes reread(path);
        EXPECT_TRUE(reread.load());
        EXPECT_EQ(reread.best(12), 42000u);
        // Saving writes the whole list, so a time loaded earlier must survive a win on another
        // level.
        EXPECT_EQ(reread.best(3), c.levelThree);
    }
}

TEST(BestTimes, WithoutAFileTheyAreKeptInMemoryOnly)
{
    BestTimes times{std::string()};
    // True means a new best, not a successful write: save() fails below.
    EXPECT_TRUE(times.recordWin(2, 5000));
    EXPECT_EQ(times.best(2), 5000u);
    EXPECT_FALSE(times.save());
}

} // namespace
} // namespace verda
