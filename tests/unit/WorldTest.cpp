#include "FakeClock.h"
#include "WorldChapterFixture.h"

#include "app/Game.h"
#include "core/Angles.h"
#include "services/Difficulty.h"
#include "services/Settings.h"
#include "world/Worm.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace verda {
namespace {


// The player's progress over a file of its own, so that no test touches the real one.
class ScratchSettings {
public:
    // The running test's name goes into the file name, so two tests do not share a progress file.
    // current_test_info() is null when no test is running, so this object can only be built inside
    // one, as the fixture does.
    ScratchSettings()
        : path(::testing::TempDir() + "verda-world-settings-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name()),
          settings(path)
    {
        // A run that was cut short leaves its file behind. It has to go before load(), or old wins
        // would count in this test.
        std::remove(path.c_str());
        settings.load();
    }
    ~ScratchSettings() { std::remove(path.c_str()); }

    // No level won, neither in the record nor in its file (a save keeps every win the file
    // holds).
    void forgetEveryWin()
    {
        std::remove(path.c_str());
        settings.levels.fill(0);
        settings.updateUnlocked();
    }

    // Marks levels 0 .. last won once.
    void winUpTo(int last)
    {
        for (int i = 0; i <= last; ++i)
            settings.levels[static_cast<std::size_t>(i)] = 1;
        settings.updateUnlocked();
    }

    // Declared before settings because members are initialised in declaration order and settings
    // is built from this path.
    std::string path;
    Settings settings;
};

class WorldTest : public WorldChapterFixture {
protected:
    void SetUp() override
    {
        WorldChapterFixture::SetUp();
        world.useSettings(&scratch.settings);
    }

    // The number of points the link grew in one frame is the number of steps run.
    Link* startPlayerLink()
    {
        // Needs a loaded level with a tree on planet 0 and a planet 2, as in duel.level. The check
        // is an EXPECT because the fatal ASSERT macros cannot be used in a function that returns a
        // value.
        Tree* tree = planets[0]->trees.at(0);
        EXPECT_TRUE(tree->startLink(planets[2]));
        return tree->outgoing.back();
    }

    ScratchSettings scratch;
};

// In each case carriedIn + dt equals 20 * steps + carriedOut. For {10, 35, 2, 5} that is 45 = 40 +
// 5.
struct FrameCase {
    int carriedIn;
    int dt;
    int steps;
    int carriedOut;
};

// Fixed 20 ms steps; the continuous updates get the frame time plus what was carried in,
// and only on frames that ran a step.
TEST_F(WorldTest, FrameStepCarriesTheRemainder)
{
    const FrameCase cases[] = {
        {10, 35, 2, 5}, {10, 5, 0, 15}, {0, 150, 7, 10}, {19, 1, 1, 0}, {0, 20, 1, 0}, {0, 19, 0, 19},
    };
    for (const FrameCase& c : cases) {
        ASSERT_TRUE(loadFixture("duel.level"));
        // The link is started before the remainder is adjusted, so it is already there if the
        // adjusting frame runs a step.
        Link* link = startPlayerLink();
        // The remainder carries over from level to level; bring it to the case's value.
        world.update((c.carriedIn - world.stepRemainder() + 20) % 20);
        // The first case leaves 5 ms and the second wants 10, so (10 - 5 + 20) % 20 = 5 ms were
        // fed in. The third wants 0 after 15 were left: 5 ms again, which completes a step. Adding
        // 20 keeps the left side of % from going negative.
        ASSERT_EQ(world.stepRemainder(), c.carriedIn);
        // These starting values are read after the adjusting frame, which may itself have grown
        // the link, turned the view and faded the title.
        const std::size_t points = link->segments.back()->points.size();
        const float rotation = world.rotation();
        const float alpha = world.titleColor()[3];

        world.update(c.dt);
        EXPECT_EQ(static_cast<int>(link->segments.back()->points.size() - points), c.steps) << c.carriedIn << "+" << c.dt;
        EXPECT_EQ(world.stepRemainder(), c.carriedOut);
        // With 10 ms carried in and a 35 ms frame the view turns for all 45 ms, not just the 40
        // that were stepped: 0.045 * 0.5 = 0.0225 rad. With 10 + 5 ms no step runs and nothing
        // turns or fades.
        const int total = c.steps > 0 ? c.carriedIn + c.dt : 0;
        EXPECT_NEAR(world.rotation() - rotation, total * 0.001f * 0.5f, 1e-6f) << c.carriedIn << "+" << c.dt;
        EXPECT_NEAR(alpha - world.titleColor()[3], total * 0.00025f, 1e-6f) << c.carriedIn << "+" << c.dt;
    }
}

TEST_F(WorldTest, ViewRotationWrapsWithinATurn)
{
    for (float speed : {0.5f, -0.5f}) {
        // Two races with a tree each keep the level undecided. With one race it would be won on
        // the first step and the view would stop turning.
        ASSERT_TRUE(world.loadLevelText("{ races: [{ grow: 1.0 }, { grow: 1.0 }],"
                                        "  planets: [{ trees: [{ size: 0.2 }] }, { position: [3, 0], trees: [{ race: 1, size: 0.2 }] }] }"));
        world.setRotationSpeed(speed);
        for (int frame = 0; frame < 650; ++frame) {
            world.update(20);
            // Checked on each frame and by magnitude, since a negative speed keeps a negative
            // angle: the two runs end near +0.217 and -0.217 rad.
            ASSERT_LT(std::fabs(world.rotation()), TwoPi);
        }
        // 13 s at 0.5 rad/s is 6.5 rad: one turn and a little more.
        EXPECT_NEAR(world.rotation(), std::copysign(6.5f - TwoPi, speed), 1e-3f);
    }
}

TEST_F(WorldTest, TitleFadesOutOverFourSeconds)
{
    ASSERT_TRUE(loadFixture("duel.level"));
    // 195 frames are 3.9 s and take 3900 * 0.00025 = 0.975 off the alpha, so a little is still
    // left.
    for (int frame = 0; frame < 195; ++frame)
        world.update(20);
    EXPECT_GT(world.titleColor()[3], 0.0f);
    for (int frame = 0; frame < 10; ++frame)
        world.update(20);
    EXPECT_LE(world.titleColor()[3], 0.0f);
    // One 20 ms frame takes off 0.005, so the alpha may overshoot zero by that much and then has
    // to stand still. Fading on through all ten extra frames would take off 0.05.
    EXPECT_GT(world.titleColor()[3], -0.006f);
}

struct OutcomeCase {
    const char* what;
    const char* level;
    int state;
};

TEST_F(WorldTest, LossIsTestedBeforeVictory)
{
    const OutcomeCase cases[] = {
        {"both races gone in one step", "{ races: [{ grow: 1.0 }, { grow: 1.0 }],"
                                        "  planets: [{ rich: 0.0, trees: [{ size: 0.0 }, { race: 1, size: 0.0 }] }] }",
         WorldLost},
        {"the other race gone", "{ races: [{ grow: 1.0 }, { grow: 1.0 }],"
                                "  planets: [{ trees: [{ size: 0.1 }] }, { position: [3, 0], rich: 0.0, trees: [{ race: 1, size: 0.0 }] }] }",
         WorldWon},
        {"the player gone", "{ races: [{ grow: 1.0 }, { grow: 1.0 }],"
                            "  planets: [{ rich: 0.0, trees: [{ size: 0.0 }] }, { position: [3, 0], trees: [{ race: 1, size: 0.1 }] }] }",
         WorldLost},
        {"the player alone", "{ races: [{ grow: 1.0 }], planets: [{ trees: [{ size: 0.1 }] }] }", WorldWon},
        {"no races at all", "{ planets: [{ radius: 1.0 }] }", WorldPlaying},
        {"both still there", "{ races: [{ grow: 1.0 }, { grow: 1.0 }],"
                             "  planets: [{ trees: [{ size: 0.1 }] }, { position: [3, 0], trees: [{ race: 1, size: 0.1 }] }] }",
         WorldPlaying},
    };
    std::map<std::string, std::string> files;
    world.setLevelSource([&files](const std::string& entry, std::string& text) {
        auto found = files.find(entry);
        if (found == files.end())
            return false;
        text = found->second;
        return true;
    });
    for (const OutcomeCase& c : cases) {
        files["assets/levels/level.4"] = c.level;
        scratch.forgetEveryWin();
        std::remove(scratch.path.c_str());
        ASSERT_TRUE(world.startLevel(4)) << c.what;
        world.update(20);
        EXPECT_EQ(world.state(), c.state) << c.what;
        // A win is counted and saved at once.
        EXPECT_EQ(scratch.settings.levels[4], c.state == WorldWon ? 1 : 0) << c.what;
        Settings reread(scratch.path);
        reread.load();
        EXPECT_EQ(reread.levels[4], c.state == WorldWon ? 1 : 0) << c.what;
        // An ended level no longer steps.
        const int remainder = world.stepRemainder();
        world.update(35);
        if (c.state != WorldPlaying) {
            EXPECT_EQ(world.stepRemainder(), remainder) << c.what;
        }
    }
}

// A chapter standing in for an overlay or the menu: it notes when it is entered.
// The difficulty in the player's options sets the production of the player's race in every
// level started: exactly the level's own on Normal, the computer's races as written on all.
TEST_F(WorldTest, TheChosenDifficultySetsThePlayersProduction)
{
    world.setLevelSource([](const std::string&, std::string& text) {
        text = "{ races: [{ grow: 1.2 }, { grow: 0.9 }],"
               "  planets: [{ trees: [{ size: 0.1 }] }, { position: [3, 0], trees: [{ race: 1, size: 0.1 }] }] }";
        return true;
    });
    for (const DifficultyChoice& choice : DifficultyChoices) {
        Options::instance().difficulty = choice.difficulty;
        ASSERT_TRUE(world.startLevel(4)) << choice.name;
        EXPECT_EQ(races[0]->grow, 1.2f * playerProduction(choice.difficulty)) << choice.name;
        EXPECT_EQ(races[1]->grow, 0.9f) << choice.name;
    }
    Options::instance().difficulty = Difficulty::Normal;
    EXPECT_EQ(playerProduction(Difficulty::Normal), 1.0f) << "Normal is the game as its levels are written";
    EXPECT_LT(playerProduction(Difficulty::Hard), 1.0f);
    EXPECT_GT(playerProduction(Difficulty::Relaxed), 1.0f);
}

// A chapter standing in for an overlay or the menu: it notes when it is entered.
class StandIn : public Chapter {
public:
    explicit StandIn(int id) : Chapter(id) {}
    void enter() override { ++entered; }
    void render(int /*dt*/) override { ++rendered; }
    int entered = 0;
    int rendered = 0;
};

// The world inside a game, with every chapter it hands over to.
class WorldInGameTest : public WorldTest {
protected:
    // The fixture's own world stays outside the game; these tests play the second one, which the
    // game reaches as a chapter. Its level source captures this, so a test can add entries to
    // files after set-up and still have them found.
    void SetUp() override
    {
        WorldTest::SetUp();
        played = new World();
        played->useSettings(&scratch.settings);
        played->setLevelSource([this](const std::string& entry, std::string& text) {
            auto found = files.find(entry);
            if (found == files.end())
                return false;
            text = found->second;
            return true;
        });
        game.addChapter(played);
        for (int id : {MainMenuId, PauseId, LevelCompletedId, LevelFailedId, GameOverId})
            game.addChapter(new StandIn(id));
    }

    // The cast is unchecked, so id must be one of those given a StandIn in SetUp and not the id of
    // the world itself.
    StandIn* standIn(int id) { return static_cast<StandIn*>(game.findChapter(id)); }

    std::map<std::string, std::string> files;
    Game game{test::stillClock};
    World* played = nullptr;
};

// The player's is the only race, so the first step finds no rival and the level is won.
constexpr const char* WonAtOnce = "{ races: [{ grow: 1.0 }], planets: [{ trees: [{ size: 0.1 }] }] }";
constexpr const char* LostAtOnce = "{ races: [{ grow: 1.0 }, { grow: 1.0 }],"
                                   "  planets: [{ rich: 0.0, trees: [{ size: 0.0 }] }, { position: [3, 0], trees: [{ race: 1, size: 0.1 }] }] }";

struct NextLevelCase {
    const char* what;
    int wonUpTo;  // levels 0 .. wonUpTo were won before,
    int unwon[2]; // except these (-1: none)
    int level;
    const char* file;
    int overlay;
    int nextLevel; // -1: the game is over, no next level
};

TEST_F(WorldInGameTest, EndedLevelHandsOverAndChoosesTheNextLevel)
{
    const NextLevelCase cases[] = {
        {"level 12 after 0 to 11", 11, {-1, -1}, 12, WonAtOnce, LevelCompletedId, 13},
        {"level 49 with level 7 never won", 49, {7, 49}, 49, WonAtOnce, LevelCompletedId, 7},
        {"level 49 with every other level won", 49, {49, -1}, 49, WonAtOnce, GameOverId, -1},
        // With level 49 won the limit stays 49: the level after 48 is exactly the limit and
        // still comes next, though level 7 was never won.
        {"level 48, the next one exactly the unlocked limit", 49, {7, -1}, 48, WonAtOnce, LevelCompletedId, 49},
        {"a level far beyond the others", 0, {-1, -1}, 30, WonAtOnce, LevelCompletedId, 31},
        {"a lost level is played again", 3, {-1, -1}, 5, LostAtOnce, LevelFailedId, 5},
    };
    for (const NextLevelCase& c : cases) {
        scratch.forgetEveryWin();
        for (int i = 0; i <= c.wonUpTo; ++i)
            if (i != c.unwon[0] && i != c.unwon[1])
                scratch.settings.levels[static_cast<std::size_t>(i)] = 1;
        scratch.settings.updateUnlocked();
        files["assets/levels/level." + std::to_string(c.level)] = c.file;
        played->selectLevel(c.level);
        game.activate(played);
        ASSERT_EQ(played->levelIndex(), c.level) << c.what;
        EXPECT_EQ(played->title(), "LEVEL " + std::to_string(c.level + 1)) << c.what;
        const int renderedBefore = standIn(c.overlay)->rendered;
        game.stepActive(20);
        EXPECT_EQ(game.active(), standIn(c.overlay)) << c.what;
        // The overlay draws over the snapshot in the same frame.
        EXPECT_EQ(standIn(c.overlay)->rendered, renderedBefore + 1) << c.what;
        if (c.nextLevel >= 0) {
            EXPECT_EQ(played->nextLevel(), c.nextLevel) << c.what;
        }
    }
}

TEST_F(WorldInGameTest, PauseKeepsTheLevelAndResumesIt)
{
    files["assets/levels/level.2"] = fixture("duel.level");
    played->selectLevel(2);
    game.activate(played);
    ASSERT_EQ(played->state(), WorldPlaying);
    Planet* first = planets.at(0);
    game.stepActive(40);
    // The key changes the world's state at once, but the pause chapter takes over only in the next
    // stepActive.
    played->keyDown(27);
    EXPECT_EQ(played->state(), WorldPaused);
    game.stepActive(20);
    EXPECT_EQ(game.active(), standIn(PauseId));
    EXPECT_EQ(played->stepRemainder(), 0);

    game.activate(played);
    EXPECT_EQ(played->state(), WorldPlaying);
    EXPECT_EQ(planets.at(0), first); // not reloaded
    EXPECT_EQ(played->levelIndex(), 2);
}

// The window losing the keyboard or going out of sight pauses a level being played as Escape
// does; a level that has ended stays as it is.
TEST_F(WorldInGameTest, LosingTheWindowPausesALevelBeingPlayed)
{
    files["assets/levels/level.2"] = fixture("duel.level");
    played->selectLevel(2);
    game.activate(played);
    game.stepActive(20);
    played->windowInactive();
    EXPECT_EQ(played->state(), WorldPaused);
    game.stepActive(20);
    EXPECT_EQ(game.active(), standIn(PauseId));

    // A level that has ended stays ended, on its way to its own screen.
    files["assets/levels/level.3"] = WonAtOnce;
    played->selectLevel(3);
    game.activate(played);
    played->update(20);
    ASSERT_EQ(played->state(), WorldWon);
    played->windowInactive();
    EXPECT_EQ(played->state(), WorldWon);
}

TEST_F(WorldInGameTest, LevelThatCannotBeReadGoesBackToTheMenu)
{
    files["assets/levels/level.1"] = fixture("duel.level");
    // The source does find this entry. Reading it fails on the planet's key, after the old level
    // has already been cleared.
    files["assets/levels/level.8"] = "{ planets: [{ mass: 1 }] }";
    played->selectLevel(1);
    game.activate(played);
    ASSERT_EQ(played->levelIndex(), 1);
    Planet* first = planets.at(0);

    // Missing: nothing of the level is touched.
    played->selectLevel(9);
    // No entry exists for level 9, so the source returns false before anything is parsed.
    game.activate(played);
    EXPECT_EQ(game.active(), standIn(MainMenuId));
    EXPECT_EQ(planets.at(0), first);
    EXPECT_EQ(played->levelIndex(), 1);

    // Unreadable: the level was cleared, and the menu comes back all the same.
    played->selectLevel(8);
    game.activate(played);
    EXPECT_EQ(game.active(), standIn(MainMenuId));
    // The index moves on only when a level has loaded, so it still names level 1 although that
    // level's planets are gone.
    EXPECT_EQ(played->levelIndex(), 1);
    EXPECT_TRUE(planets.empty());
}

TEST_F(WorldTest, WheelZoomStaysWithinItsLimits)
{
    // Key 4 raises the zoom by 0.1 and key 5 lowers it by 0.1, held between 0.1 and 2.0. Key 65
    // shows that other keys leave it alone.
    const struct {
        float from;
        int key;
        float to;
    } cases[] = {{2.0f, 4, 2.0f}, {0.1f, 5, 0.1f}, {0.5f, 4, 0.6f}, {0.5f, 5, 0.4f}, {1.9f, 4, 2.0f}, {0.5f, 65, 0.5f}};
    for (const auto& c : cases) {
        world.setZoom(c.from);
        world.keyDown(c.key);
        EXPECT_FLOAT_EQ(world.zoom(), c.to);
    }
}

TEST_F(WorldTest, ResizeRebuildsEveryMesh)
{
    ASSERT_TRUE(loadFixture("crowded.level"));
    // Clearing the levels first means that the 6 expected below, crown and rootage together, can
    // only come from resize.
    for (Planet* planet : planets)
        for (Tree* tree : planet->trees)
            tree->crown.dirtyLevel = tree->rootage.dirtyLevel = 0;
    world.resize(640, 480);
    for (Planet* planet : planets)
        for (Tree* tree : planet->trees)
            EXPECT_EQ(tree->crown.dirtyLevel + tree->rootage.dirtyLevel, 6);
}

// Everything a level's state is made of, to compare two runs.
std::vector<float> fingerprint()
{
    // The values are laid end to end in list order without separators. An extra tree or link point
    // changes the length and shifts what follows, so differing counts or a differing order show up
    // as well as differing values.
    std::vector<float> values;
    for (const Planet* planet : planets) {
        for (const Tree* tree : planet->trees) {
            values.insert(values.end(), {tree->size, tree->crown.size(), tree->rootage.size(), tree->pending,
                                         static_cast<float>(tree->seed), static_cast<float>(tree->crown.nodeCount)});
            for (const Link* link : tree->outgoing) {
                values.insert(values.end(), {link->length, static_cast<float>(link->state), link->tip.x, link->tip.y});
                for (const LinkSegment* segment : link->segments)
                    for (Vec2 p : segment->points)
                        values.insert(values.end(), {p.x, p.y});
            }
        }
    }
    for (const Worm* worm : worms)
        for (const WormSegment& s : worm->segments)
            values.insert(values.end(), {s.position.x, s.position.y, s.color[0], s.color[1]});
    values.push_back(static_cast<float>(severedPieces.size()));
    return values;
}

// Both shared sequences are restarted here as well as in SetUp, since the second run would
// otherwise go on from where the first one left them.
std::vector<float> playCrowded(World& world, const std::string& level)
{
    resetRand();
    linkWobblePhase = 0.0f;
    EXPECT_TRUE(world.loadLevelText(level.c_str()));
    for (int frame = 0; frame < 600; ++frame) {
        if (frame == 5) {
            planets[0]->trees.at(0)->startLink(planets[1]);
            planets[0]->trees.at(0)->startLink(planets[3]);
        }
        if (frame == 40)
            planets[2]->trees.at(0)->startLink(planets[0]);
        // The times 37, 16 and 16 ms make frames with differing numbers of steps. Over 600 frames
        // they add up to 200 * 69 = 13800 ms, exactly 690 steps, so a full run leaves the carried
        // remainder as it found it and the second run starts level with the first.
        world.update(frame % 3 == 0 ? 37 : 16);
    }
    return fingerprint();
}

TEST_F(WorldTest, SameLevelPlaysOutTheSameFromAFreshStart)
{
    const std::string level = fixture("crowded.level");
    const std::vector<float> first = playCrowded(world, level);
    const std::vector<float> second = playCrowded(world, level);
    // Two empty fingerprints would compare equal, so this makes sure there was something to
    // compare. The comparison itself is exact, without a tolerance.
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
}

// A whole level played headless: the player's link goes through the wormhole, plants a
// tree on the rival's small planet, and the stronger race squeezes the other out.
TEST_F(WorldTest, DuelIsWonThroughTheWormholeAndRecorded)
{
    // The text is filled in for any name, but the return value accepts only level.6, so asking for
    // another entry makes startLevel fail.
    world.setLevelSource([this](const std::string& entry, std::string& text) {
        text = fixture("duel.level");
        return entry == "assets/levels/level.6";
    });
    ASSERT_TRUE(world.startLevel(6));
    world.ai().suspend(); // the rival sits still: only the player's moves are under test
    Planet* home = planets[0];
    Planet* rival = planets[1];
    Tree* player = home->trees.at(0);
    ASSERT_TRUE(player->startLink(rival));
    Link* link = player->outgoing.back();
    // The route is already laid out when the link starts: one leg to the wormhole and one from its
    // exit to the rival.
    ASSERT_EQ(link->legs.size(), 2u);

    int frames = 0;
    // The bound of 20000 frames, 400 s of play, turns a level that is never decided into a failed
    // test instead of an endless loop.
    while (world.state() == WorldPlaying && frames < 20000) {
        world.update(20);
        ++frames;
        // The checks run once, on the first frame that sees the link connected. Setting link to
        // null then keeps later frames from reading a link that may be gone, and tells the check
        // after the loop that it did arrive.
        if (link && link->state == LinkConnected) {
            EXPECT_EQ(link->segments.size(), 2u);
            EXPECT_EQ(link->segments[1]->points.front(), wormholeOuts[0]->position);
            link = nullptr;
        }
    }
    EXPECT_EQ(link, nullptr) << "the link never arrived";
    EXPECT_EQ(world.state(), WorldWon);
    EXPECT_TRUE(races[1]->trees.empty());
    EXPECT_EQ(rival->trees.size(), 1u);
    EXPECT_EQ(rival->trees[0]->race, races[0]);
    EXPECT_EQ(scratch.settings.levels[6], 1);
    EXPECT_EQ(scratch.settings.unlocked, 9);
}

} // namespace
} // namespace verda
