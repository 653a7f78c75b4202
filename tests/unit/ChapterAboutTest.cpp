// The credits screen: its link line in the lower left corner opens the game's page and stays,
// OK and Escape fade back to the title screen.
#include "app/Game.h"
#include "FakeClock.h"
#include "TemporaryFolder.h"
#include "services/AboutPage.h"
#include "ui/Button.h"
#include "ui/ChapterAbout.h"
#include "ui/HyperLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace verda {
namespace {

class ChapterAboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.addChapter(menu = new Chapter(MainMenuId));
        game.addChapter(about = new ChapterAbout("https://verda.example/"));
        about->setUrlOpener([this](const std::string& url) { opened.push_back(url); });
        game.resize(1280, 720);
        game.changeChapter(about, false);
    }

    Game game{test::stillClock};
    Chapter* menu = nullptr;
    ChapterAbout* about = nullptr;
    std::vector<std::string> opened;
};

TEST_F(ChapterAboutTest, TheLinkLineSitsInTheLowerLeftCornerAndOpensThePage)
{
    EXPECT_NEAR(about->link()->position.x, 0.02f - 1280.0f / 720.0f, 1e-5f);
    EXPECT_FLOAT_EQ(about->link()->position.y, -0.98f);
    about->onClick(about->link());
    about->onClick(about->link());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://verda.example/", "https://verda.example/"}));
    EXPECT_EQ(game.active(), about);
    EXPECT_EQ(game.next(), nullptr);

    // Wider than 16:9 the link follows the screen's left edge; narrower, the layout's, which is
    // the screen's as it is scaled to fit the width.
    game.resize(2560, 1080);
    EXPECT_NEAR(about->link()->position.x, 0.02f - 2560.0f / 1080.0f, 1e-5f);
    game.resize(1024, 768);
    EXPECT_NEAR(about->link()->position.x, 0.02f - 16.0f / 9.0f, 1e-5f);
    EXPECT_NEAR(about->toView(0, 768).x, -16.0f / 9.0f, 1e-5f);
}

TEST_F(ChapterAboutTest, OkAndEscapeFadeBackToTheTitleScreen)
{
    about->onClick(about->okButton());
    EXPECT_EQ(game.next(), menu);
    // Clears the pending change to menu; without this the check after Escape would pass on the
    // value OK had left.
    game.changeChapter(about, false);
    about->keyDown(27);
    EXPECT_EQ(game.next(), menu);
    game.changeChapter(about, false);
    // Key 13, unlike 27, must not ask for a change.
    about->keyDown(13);
    EXPECT_EQ(game.next(), nullptr);
}

// The page the link opens exists wherever the game runs: the build's web address, else the
// README installed with the game or the one next to its build folder.
TEST(ChapterAbout, TheLinkOpensAPageThatExists)
{
    test::TemporaryFolder folder("about");
    const std::string installed = folder.path() + "/share/doc/verda/README.md";
    const std::string source = folder.path() + "/source/README.md";
    const std::string missing = folder.path() + "/nowhere/README.md";
    for (const std::string& readme : {installed, source}) {
        std::filesystem::create_directories(std::filesystem::path(readme).parent_path());
        std::ofstream(readme) << "# V.E.R.D.A\n";
    }
    const struct {
        const char* what;
        std::string configured;
        std::vector<std::string> readmes;
        std::string page;
    } cases[] = {
        {"a web address set at build time", "https://verda.example/", {installed}, "https://verda.example/"},
        {"a file set at build time that exists", "file://" + source, {installed}, "file://" + source},
        {"a file set at build time that does not", "file://" + missing, {installed}, "file://" + installed},
        {"installed", "", {installed, source}, "file://" + installed},
        {"run from the build folder", "", {missing, source}, "file://" + source},
        {"no page anywhere", "", {missing}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(aboutPage(c.configured, c.readmes), c.page) << c.what;

    ChapterAbout noPage("");
    EXPECT_EQ(noPage.link(), nullptr) << "no link line without a page";
    noPage.resize(1280, 720);
    EXPECT_EQ(noPage.controls().size(), 1u);
}

TEST(ChapterAbout, TheLinkShowsTheAddressWithoutItsScheme)
{
    EXPECT_EQ(ChapterAbout::shownAddress("file:///usr/share/doc/verda/README.md"), "/usr/share/doc/verda/README.md");
    EXPECT_EQ(ChapterAbout::shownAddress("https://verda.example/"), "verda.example/");
    EXPECT_EQ(ChapterAbout::shownAddress("verda.example"), "verda.example");
}

} // namespace
} // namespace verda
