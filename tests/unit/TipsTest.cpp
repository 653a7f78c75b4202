// The tips: each new thing a level shows gets its tip once per player, kept in the file of
// tips seen beside the settings, which a damage never costs more than the tips showing again.
#include "FileContents.h"
#include "TemporaryFolder.h"
#include "WorldChapterFixture.h"

#include "play/Tips.h"
#include "services/SeenTips.h"
#include "services/Settings.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace verda {
namespace {

// What the file holds when the game reads it, and which tips count as seen.
TEST(SeenTips, ADamagedOrMissingFileIsNoTipSeen)
{
    test::TemporaryFolder folder("tips");
    const std::string path = folder.path() + "/tips";
    const struct {
        const char* what;
        const char* text; // null: no file
        bool read;
        bool starSeen;
    } cases[] = {
        {"missing", nullptr, false, false},
        {"as written", "{\n\tseen: [\"pan\", \"star\"]\n}\n", true, true},
        {"empty list", "{ seen: [] }", true, false},
        {"a later game's tip beside it", "{ seen: ['star', 'comet'] }", true, true},
        {"cut short", "{ seen: [\"pan\", \"star\"", false, false},
        {"a name that is no word", "{ seen: [\"star\", \"../x\"] }", false, false},
        {"a number in the list", "{ seen: [\"star\", 3] }", false, false},
        {"a key it does not know", "{ seen: [\"star\"], level: [1] }", false, false},
        {"not text", "\x01\x02\x03", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(path.c_str());
        if (c.text)
            std::ofstream(path) << c.text;
        SeenTips tips(path);
        EXPECT_EQ(tips.load(), c.read);
        EXPECT_EQ(tips.seen("star"), c.starSeen);
    }
}

TEST(SeenTips, WhatIsSavedIsReadBackWithTheNamesItDoesNotKnow)
{
    test::TemporaryFolder folder("tips");
    const std::string path = folder.path() + "/tips";
    std::ofstream(path) << "{ seen: [\"comet\"] }";
    SeenTips tips(path);
    ASSERT_TRUE(tips.load());
    tips.markSeen("star");
    tips.markSeen("star");
    ASSERT_TRUE(tips.save());
    EXPECT_EQ(test::readFile(path), "{\n\tseen: [\"comet\", \"star\"]\n}\n");
    SeenTips again(path);
    ASSERT_TRUE(again.load());
    EXPECT_TRUE(again.seen("comet"));
    EXPECT_TRUE(again.seen("star"));
    EXPECT_FALSE(again.seen("pan"));
}

// Something the file cannot be read from is left as it is: the tips seen last for the run.
TEST(SeenTips, AFileThatCannotBeReadIsNeverWrittenOver)
{
    test::TemporaryFolder folder("tips");
    const std::string path = folder.path() + "/tips";
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    SeenTips tips(path);
    EXPECT_FALSE(tips.load());
    tips.markSeen("star");
    EXPECT_TRUE(tips.seen("star"));
    EXPECT_FALSE(tips.save());
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

// The first level after the tutorial: the player's tree on A, the rival far off, and whatever
// a case adds.
std::string levelWith(const std::string& extra, const std::string& planets = "")
{
    return "{ races: [{ grow: 1.0 }, { grow: 1.0 }],"
           "  planets: [{ position: [-1, 0], radius: 0.3, trees: [{ size: 0.3 }] },"
           "            { position: [1, 0], radius: 0.3 },"
           "            { position: [30, 0], radius: 0.3, trees: [{ race: 1, size: 0.3 }] }" +
           planets + "]" + extra + ", scale: 0.5 }";
}

class TipsTest : public WorldChapterFixture {
protected:
    void SetUp() override
    {
        WorldChapterFixture::SetUp();
        world.resize(800, 600);
        world.useSettings(&progress);
        world.useTips(&store);
        world.setLevelSource([this](const std::string&, std::string& text) {
            text = level;
            return true;
        });
    }
    void TearDown() override
    {
        world.useTips(nullptr);
        world.setLevelSource(nullptr);
        WorldChapterFixture::TearDown();
    }
    void start(const std::string& text, int number = 1)
    {
        level = text;
        ASSERT_TRUE(world.startLevel(number));
        world.ai().suspend();
    }
    // Frames of 20 ms until a tip shows or the time is up; the tip shown, -1 for none.
    int playUntilATip(int milliseconds)
    {
        for (int t = 0; t < milliseconds; t += 20) {
            world.update(20);
            if (tips().shown() >= 0)
                return tips().shown();
        }
        return -1;
    }
    const Tips& tips() { return world.boardReading().tipsShown(); }

    test::TemporaryFolder folder{"tips"};
    SeenTips store{folder.path() + "/tips"};
    Settings progress{""};
    std::string level;
};

// Each new thing, the first time a level shows it, brings its own tip.
TEST_F(TipsTest, EachNewThingBringsItsTip)
{
    struct Case {
        const char* what;
        std::string level;
        std::function<void(World&)> act;
        Tips::Kind tip;
    };
    const Case cases[] = {
        {"a rich planet on screen", levelWith("", ", { position: [0, 1], radius: 0.3, rich: 1.4 }"), nullptr,
         Tips::RichTip},
        {"a star", levelWith(", stars: [{ position: [0, -1], radius: 0.3 }]"), nullptr, Tips::StarTip},
        {"a black hole", levelWith(", blackholes: [{ position: [0, -1], radius: 0.3 }]"), nullptr, Tips::BlackHoleTip},
        {"a wormhole", levelWith(", wormholes: [{ position: [0, -1], radius: 0.1, target: 1 }],"
                                 "  wormholeouts: [{ position: [0, 1], radius: 0.1, id: 1 }]"),
         nullptr, Tips::WormholeTip},
        {"a worm", levelWith(", worms: [{ position: [0, -1], length: 5 }]"), nullptr, Tips::WormTip},
        {"a rival tree on the player's planet",
         levelWith("", ", { position: [0, 1], radius: 0.3, trees: [{ size: 0.2 }, { race: 1, size: 0.2 }] }"),
         nullptr, Tips::RivalOnYourPlanet},
        {"a tree that cannot pay for its links", levelWith(""),
         [](World& w) {
             w.player()->linkGrow = 1000.0f; // a step of the link costs more than the tree holds
             planets[0]->trees.at(0)->startLink(planets[1]);
         },
         Tips::GaveUpLinks},
        {"the player's tree dying", levelWith("", ", { position: [0, 1], radius: 0.3, trees: [{ size: 0.2 }] }"),
         [](World&) { delete planets[3]->trees.at(0); }, Tips::TreeDied},
        {"nothing new: moving the view, four seconds in", levelWith(""), nullptr, Tips::PanTip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeenTips fresh(folder.path() + "/tips-" + std::to_string(&c - cases));
        world.useTips(&fresh);
        start(c.level);
        if (c.act)
            c.act(world);
        EXPECT_EQ(playUntilATip(5000), c.tip);
        EXPECT_TRUE(fresh.seen(Tips::Table[c.tip].name));
    }
}

// A tip shows once per player: the file remembers it across runs, a damaged file forgets.
TEST_F(TipsTest, ATipShowsOncePerPlayer)
{
    const std::string starry = levelWith(", stars: [{ position: [0, -1], radius: 0.3 }]");
    start(starry);
    ASSERT_EQ(playUntilATip(1000), Tips::StarTip);
    world.update(Tips::FadeMilliseconds / 2);
    EXPECT_NEAR(tips().fade(), 0.5f, 0.05f) << "fading in";
    EXPECT_NE(std::strstr(test::readFile(folder.path() + "/tips").c_str(), "\"star\""), nullptr) << "saved at once";

    // Played again, and in a later run: the star has been met.
    start(starry);
    EXPECT_EQ(playUntilATip(3000), -1);
    SeenTips nextRun(folder.path() + "/tips");
    ASSERT_TRUE(nextRun.load());
    world.useTips(&nextRun);
    start(starry, 2);
    EXPECT_NE(playUntilATip(3000), Tips::StarTip);

    // A damaged file: no tip seen yet, so the star's shows again.
    std::ofstream(folder.path() + "/tips") << "{ seen: [\"star\"";
    SeenTips damaged(folder.path() + "/tips");
    EXPECT_FALSE(damaged.load());
    world.useTips(&damaged);
    start(starry);
    EXPECT_EQ(playUntilATip(1000), Tips::StarTip);
}

// What the tutorial leaves out comes in the levels after it, each lesson in its time; the
// tutorial's own level has none, and without a store of tips seen none shows.
TEST_F(TipsTest, LessonsComeInTheirLevels)
{
    const struct {
        const char* what;
        int level;
        Tips::Kind tip;
        int after;
    } cases[] = {
        {"level 1: moving the view", 1, Tips::PanTip, 4000},
        {"level 2: withdrawing every link", 2, Tips::WithdrawAllTip, 20000},
        {"level 3: beating an alien tree", 3, Tips::BeatRivalTip, 30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SeenTips fresh(folder.path() + "/lessons-" + std::to_string(c.level));
        // Everything before the lesson has been seen.
        for (int kind = 0; kind < c.tip; ++kind)
            fresh.markSeen(Tips::Table[kind].name);
        world.useTips(&fresh);
        start(levelWith(""), c.level);
        EXPECT_EQ(playUntilATip(c.after - 100), -1) << "not before its time";
        EXPECT_EQ(playUntilATip(200), c.tip);
    }
    start(levelWith(""), 0);
    EXPECT_EQ(playUntilATip(6000), -1) << "the tutorial teaches in its own way";
    world.useTips(nullptr);
    start(levelWith(""), 1);
    EXPECT_EQ(playUntilATip(6000), -1) << "no store, no tips";
}

// The mouse and touch wordings differ where the hints' do.
TEST_F(TipsTest, TipsAreWordedForTheMouseAndForTouch)
{
    EXPECT_NE(std::strstr(Tips::Table[Tips::WithdrawAllTip].mouse, "[Double-click]"), nullptr);
    EXPECT_NE(std::strstr(Tips::Table[Tips::WithdrawAllTip].touch, "[Double-tap]"), nullptr);
    EXPECT_NE(std::strstr(Tips::Table[Tips::RingsTip].mouse, "[Tab]"), nullptr);
    EXPECT_EQ(std::strstr(Tips::Table[Tips::RingsTip].touch, "[Tab]"), nullptr);
    start(levelWith(""));
    ASSERT_EQ(playUntilATip(5000), Tips::PanTip);
    EXPECT_EQ(world.boardReading().compose().tip.text, Tips::Table[Tips::PanTip].mouse);
    mouseInput = false;
    EXPECT_EQ(world.boardReading().compose().tip.text, Tips::Table[Tips::PanTip].touch);
    mouseInput = true;
}

} // namespace
} // namespace verda
