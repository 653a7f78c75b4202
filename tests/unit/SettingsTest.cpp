#include "FileContents.h"
#include "services/Settings.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace verda {
namespace {

// A temporary data folder holding (or not) a settings file.
class SettingsFolder : public ::testing::Test {
protected:
    void write(const std::string& text, const std::string& file = {}) const
    {
        std::ofstream(file.empty() ? path : file, std::ios::binary) << text;
    }
    std::string read(const std::string& name = {}) const { return test::readFile(name.empty() ? path : name); }
    Settings loaded(const std::string& text) const
    {
        write(text);
        Settings settings(path);
        settings.load();
        return settings;
    }

    test::TemporaryFolder data{"settings"};
    const std::string folder = data.path();
    const std::string path = folder + "/settings";
};

std::string levelList(const std::string& first)
{
    std::string list = first;
    for (int i = 1; i < Settings::LevelCount; ++i)
        list += ", 0";
    return list;
}

// The names in a folder, "." and ".." left out.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* listing = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(listing))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.emplace_back(entry->d_name);
        ::closedir(listing);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Root may read and write anything, so a game run by an ordinary player is an ordinary user.
void playAsAnOrdinaryUser()
{
    if (geteuid() == 0 && setuid(65534) != 0)
        std::_Exit(2);
}

TEST_F(SettingsFolder, FirstRunKeepsDefaultsAndFirstWinWritesTheFile)
{
    Settings settings(path);
    EXPECT_FALSE(settings.load());
    EXPECT_EQ(settings.unlocked, 0);
    EXPECT_EQ(settings.volume, 1.0f);

    EXPECT_TRUE(settings.recordWin(0));
    EXPECT_EQ(settings.levels[0], 1);
    EXPECT_EQ(settings.unlocked, 3);
    EXPECT_EQ(read(), "{\n\tlevel: [" + levelList("1") + "],\n\tvolume: 1\n}\n");
}

TEST_F(SettingsFolder, RoundTripIsByteForByte)
{
    Settings settings(path);
    settings.load();
    settings.levels[0] = 2;
    settings.levels[13] = 7;
    settings.levels[49] = 1;
    settings.volume = 0.5f;
    ASSERT_TRUE(settings.save());
    const std::string first = read();
    EXPECT_NE(first.find("\tvolume: 0.5\n"), std::string::npos);

    Settings again(path);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.levels, settings.levels);
    EXPECT_EQ(again.volume, 0.5f);
    EXPECT_EQ(again.unlocked, 49);
    ASSERT_TRUE(again.save());
    EXPECT_EQ(read(), first);
}

TEST_F(SettingsFolder, NothingIsWrittenBeforeTheFileWasRead)
{
    Settings settings(path);
    EXPECT_FALSE(settings.save());
    EXPECT_FALSE(std::ifstream(path).good());
}

struct FileCase {
    const char* text;
    bool loads;
    int32_t level0, level1, level4, level5;
    int32_t unlocked;
    float volume;
};

const FileCase fileCases[] = {
    // The older form: the number of levels won once.
    {"{ level: 5 }", true, 1, 1, 1, 0, 7, 1.0f},
    {"{ level: 99 }", true, 1, 1, 1, 1, 49, 1.0f},
    {"{ level: -3 }", true, 0, 0, 0, 0, 0, 1.0f},
    // Volume is clamped; anything but a number counts as 0.
    {"{ volume: 2 }", true, 0, 0, 0, 0, 0, 1.0f},
    {"{ volume: -1 }", true, 0, 0, 0, 0, 0, 0.0f},
    {"{ volume: true }", true, 0, 0, 0, 0, 0, 0.0f},
    {"{ volume: 'loud' }", true, 0, 0, 0, 0, 0, 0.0f},
    {"{ volume: 0.25 }", true, 0, 0, 0, 0, 0, 0.25f},
    // Elements that are not integers convert by their type, never by their raw bytes.
    {"{ level: [1.9, true, 'x', false, 3] }", true, 1, 1, 3, 0, 7, 1.0f},
    // A file saved by an editor with CRLF line endings.
    {"{\r\n\tlevel: [2, 1, 0, 0, 1, 3],\r\n\tvolume: 0.5\r\n}\r\n", true, 2, 1, 1, 3, 8, 0.5f},
    // A key after the level list that the file format does not know fails the parse: what
    // was read stays, and the unlocked limit is not recomputed.
    {"{ level: [1, 1, 0, 0, 1], extra: 1 }", false, 1, 1, 1, 0, 0, 1.0f},
    // Exactly one settings object, each key once: more is refused as a key it does not know is.
    {"{ level: [1, 1, 0, 0, 1] }\n{ level: [5, 5, 5, 5, 5, 5] }", false, 1, 1, 1, 0, 0, 1.0f},
    {"{ level: [1, 1], level: [0, 0, 0, 0, 5] }", false, 1, 1, 0, 0, 0, 1.0f},
    {"{ level: [1, 1], level: 5 }", false, 1, 1, 0, 0, 0, 1.0f},
    {"{ level: [1, 1], volume: 0.5, volume: 0.25 }", false, 1, 1, 0, 0, 0, 0.5f},
    // A count below zero is no win.
    {"{ level: [-5, -2147483648, 0, 0, 3] }", true, 0, 0, 3, 0, 7, 1.0f},
    {"{ levels: [1] }", false, 0, 0, 0, 0, 0, 1.0f},
    {"not settings at all", false, 0, 0, 0, 0, 0, 1.0f},
    {"", false, 0, 0, 0, 0, 0, 1.0f},
};

class SettingsFiles : public SettingsFolder, public ::testing::WithParamInterface<FileCase> {};

TEST_P(SettingsFiles, ReadAsTheFormatSays)
{
    const FileCase& c = GetParam();
    write(c.text);
    Settings settings(path);
    EXPECT_EQ(settings.load(), c.loads);
    EXPECT_EQ(settings.levels[0], c.level0);
    EXPECT_EQ(settings.levels[1], c.level1);
    EXPECT_EQ(settings.levels[4], c.level4);
    EXPECT_EQ(settings.levels[5], c.level5);
    EXPECT_EQ(settings.unlocked, c.unlocked);
    EXPECT_EQ(settings.volume, c.volume);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsFiles, ::testing::ValuesIn(fileCases));

TEST_F(SettingsFolder, LevelCountsBeyondTheFiftiethAreIgnored)
{
    std::string list = "1";
    for (int i = 1; i < 60; ++i)
        list += ", " + std::to_string(i + 1);
    Settings settings = loaded("{ level: [" + list + "] }");
    EXPECT_EQ(settings.levels[49], 50);
    EXPECT_EQ(settings.unlocked, 49);
}

// A file that exists but does not read as settings may hold someone's progress: the first save
// keeps it aside as settings.unreadable, replacing an older copy, and says so on one line.
TEST_F(SettingsFolder, UnreadableFileIsKeptAsideBeforeTheFirstSave)
{
    const std::string saved = "{\n\tlevel: [" + levelList("4") + "],\n\tvolume: 1\n}\n";
    const std::pair<const char*, std::string> cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBF" + saved},
        {"a write cut short by another program", saved.substr(0, 40)},
        {"a hand edit", "{\n\tlevel: [4, 0, 0],\n\tvolume: loud!\n}\n"},
        {"a key this game does not know", "{ level: [4], colour: 3 }"},
        {"a second settings object after the first", saved + "{ level: [5, 5, 5, 5, 5] }\n"},
        {"a zero byte, then more", saved + std::string(1, '\0') + "{ level: [5, 5, 5, 5, 5] }\n"},
        {"two level arrays", "{ level: [4], level: [0, 3] }"},
    };
    for (const auto& [what, text] : cases) {
        write(text);
        write("an older unreadable file", path + ".unreadable");
        Settings settings(path);
        EXPECT_FALSE(settings.load()) << what;
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(settings.recordWin(1)) << what;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(read(path + ".unreadable"), text) << what;
        EXPECT_NE(read().find("level: ["), std::string::npos) << what;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << what << ": " << said;
        EXPECT_NE(said.find(path + ".unreadable"), std::string::npos) << what << ": " << said;

        // Later saves write over the file this game wrote, and keep the copy as it is.
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(settings.save()) << what;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << what;
        EXPECT_EQ(read(path + ".unreadable"), text) << what;
    }
}

// Where no copy can be kept (a read-only folder), an unreadable file is not written over.
TEST_F(SettingsFolder, UnreadableFileThatCannotBeKeptIsLeftAlone)
{
    write("{ level: [4, 2], vol");
    chmod(path.c_str(), 0666);
    chmod(folder.c_str(), 0555);
    // Root may write anywhere, so the game runs as an ordinary user here.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0)
                std::_Exit(2);
            Settings settings(path);
            settings.load();
            std::_Exit(settings.recordWin(0) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    chmod(folder.c_str(), 0700);
    EXPECT_EQ(read(), "{ level: [4, 2], vol");
    EXPECT_FALSE(std::ifstream(path + ".unreadable").good());
}

TEST_F(SettingsFolder, AFileReadWellIsNotKeptAside)
{
    write("{ level: [4], volume: 0.5 }");
    Settings settings(path);
    ASSERT_TRUE(settings.load());
    ASSERT_TRUE(settings.save());
    EXPECT_FALSE(std::ifstream(path + ".unreadable").good());
}

// Saves where no temporary file can be made beside the settings: the file is written in place.
TEST_F(SettingsFolder, SavesInPlaceWhereNoTemporaryFileCanBeMade)
{
    const std::string old = "{\n\tlevel: [" + levelList("4") + "],\n\tvolume: 0.5\n}\n";
    const std::string expected = "{\n\tlevel: [" + levelList("5") + "],\n\tvolume: 1\n}\n";

    // Something else holds the temporary file's name.
    write(old);
    ASSERT_EQ(mkdir((path + ".new").c_str(), 0755), 0);
    {
        Settings settings(path);
        ASSERT_TRUE(settings.load());
        settings.levels[0] = 5;
        settings.volume = 1.0f;
        EXPECT_TRUE(settings.save());
        EXPECT_EQ(read(), expected);
    }
    rmdir((path + ".new").c_str());

    // The folder is read-only but the file is not. Root may write anywhere, so the game runs
    // as an ordinary user there.
    write(old);
    chmod(path.c_str(), 0666);
    chmod(folder.c_str(), 0555);
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0)
                std::_Exit(2);
            Settings settings(path);
            settings.load();
            settings.levels[0] = 5;
            settings.volume = 1.0f;
            std::_Exit(settings.save() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    chmod(folder.c_str(), 0700);
    EXPECT_EQ(read(), expected);
    EXPECT_FALSE(std::ifstream(path + ".new").good());
}

// A file that is there but cannot be read (no permission, a sudo run's root-owned file, not a
// regular file, far too large) may hold someone's progress: the game plays with the defaults,
// says so once, and never writes over it nor beside it.
TEST_F(SettingsFolder, AFileThatCannotBeReadIsNeverWrittenOver)
{
    const std::string fifo = folder + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool()> unchanged;
    };
    const auto linkTo = [this](const std::string& target) {
        char read[256] = {};
        return readlink(path.c_str(), read, sizeof read - 1) > 0 && target == read;
    };
    const auto statusOf = [this] {
        struct stat status {};
        lstat(path.c_str(), &status);
        return status;
    };
    const Case cases[] = {
        {"a file nobody may read",
         [&] { write("{ level: [9] }"); chmod(path.c_str(), 0); },
         [&] { chmod(path.c_str(), 0600); return read() == "{ level: [9] }"; }},
        {"a FIFO", [&] { mkfifo(path.c_str(), 0644); }, [&] { return S_ISFIFO(statusOf().st_mode); }},
        {"a link to a FIFO", [&] { symlink(fifo.c_str(), path.c_str()); }, [&] { return linkTo(fifo); }},
        {"a link to /dev/zero", [&] { symlink("/dev/zero", path.c_str()); }, [&] { return linkTo("/dev/zero"); }},
        {"a sparse file of a gigabyte",
         [&] { write("{ level: [9] }"); truncate(path.c_str(), 1 << 30); },
         [&] { return statusOf().st_size == (1 << 30); }},
        {"a folder", [&] { mkdir(path.c_str(), 0755); }, [&] { return S_ISDIR(statusOf().st_mode); }},
    };
    chmod(folder.c_str(), 0777);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // Reading a FIFO or a device must not hold the game up: a hang ends the child.
        EXPECT_EXIT(
            {
                alarm(10);
                playAsAnOrdinaryUser();
                Settings settings(path);
                const bool loaded = settings.load();
                const bool saved = settings.recordWin(0) || settings.save();
                std::_Exit(!loaded && !saved && settings.levels[0] == 1 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "settings cannot be read: the game plays without the progress it holds");
        EXPECT_TRUE(c.unchanged());
        EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"pipe", "settings"}));
        std::remove(path.c_str());
        rmdir(path.c_str());
    }
}

// Two games on one data folder (a second started with -2): each save reads the file again and
// keeps the larger count of every level, so neither undoes the other's wins, also when both
// save at the same moment.
TEST_F(SettingsFolder, TwoGamesNeverLowerEachOthersWins)
{
    Settings first(path);
    Settings second(path);
    first.load();
    second.load();
    ASSERT_TRUE(first.recordWin(3));
    ASSERT_TRUE(first.recordWin(3));
    ASSERT_TRUE(second.recordWin(5)); // this game never saw level 3 won
    ASSERT_TRUE(second.save());
    Settings after(path);
    ASSERT_TRUE(after.load());
    EXPECT_EQ(after.levels[3], 2);
    EXPECT_EQ(after.levels[5], 1);
    EXPECT_EQ(second.levels[3], 2) << "the saving game learns of the other's wins";
    EXPECT_EQ(second.unlocked, 8);

    // Two processes win a level each, over and over; after every save each finds in the file
    // at least the wins it has saved.
    constexpr int Wins = 60;
    pid_t games[2];
    for (int game = 0; game < 2; ++game) {
        games[game] = fork();
        ASSERT_GE(games[game], 0);
        if (games[game] == 0) {
            const std::size_t level = 10 + static_cast<std::size_t>(game);
            Settings settings(path);
            settings.load();
            for (int win = 1; win <= Wins; ++win) {
                Settings onDisk(path);
                if (!settings.recordWin(static_cast<int>(level)) || !onDisk.load() || onDisk.levels[level] < win)
                    std::_Exit(1);
            }
            std::_Exit(0);
        }
    }
    for (pid_t game : games) {
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a game found its wins lowered";
    }
    ASSERT_TRUE(after.load());
    EXPECT_EQ(after.levels[10], Wins);
    EXPECT_EQ(after.levels[11], Wins);
    EXPECT_EQ(after.levels[3], 2);
}

// A dotfiles manager's link stays a link and its target gets the progress; a file the player
// made read-only stays read-only; a link standing where the old game put its temporary file
// is never followed.
TEST_F(SettingsFolder, LinksAndPermissionsAreKept)
{
    test::TemporaryFolder dotfiles{"dotfiles"};
    const std::string target = dotfiles.path() + "/verda-settings";
    write("{ level: [2] }", target);
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    {
        Settings settings(path);
        ASSERT_TRUE(settings.load());
        ASSERT_TRUE(settings.recordWin(0));
    }
    struct stat status {};
    ASSERT_EQ(lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(read(target), "{\n\tlevel: [" + levelList("3") + "],\n\tvolume: 1\n}\n");

    std::remove(path.c_str());
    write("{ level: [2] }");
    chmod(path.c_str(), 0400);
    const std::string precious = dotfiles.path() + "/precious";
    write("not settings", precious);
    ASSERT_EQ(symlink(precious.c_str(), (path + ".new").c_str()), 0);
    {
        Settings settings(path);
        ASSERT_TRUE(settings.load());
        ASSERT_TRUE(settings.recordWin(0));
    }
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0400u);
    EXPECT_NE(read().find("level: [3,"), std::string::npos);
    EXPECT_EQ(read(precious), "not settings");
}

// Wins a level where no file may grow past 32 bytes, and ends with 0 when the save failed and
// said why. What it says goes through a pipe, which no file size limits.
void winOnAFullDisk(const std::string& path)
{
    int said[2];
    if (pipe(said) != 0 || dup2(said[1], STDERR_FILENO) < 0)
        std::_Exit(2);
    close(said[1]);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit full{32, 32};
    setrlimit(RLIMIT_FSIZE, &full);
    Settings settings(path);
    settings.load();
    const bool saved = settings.recordWin(1);
    close(STDERR_FILENO);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(said[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    std::_Exit(!saved && text.find("The settings could not be saved in " + path + ": File too large\n") != std::string::npos ? 0 : 1);
}

// A full disk (here the file size limit of the process) fails the save and says why, but
// leaves the file as it was: the old progress, or a damaged file and the copy of it kept aside.
TEST_F(SettingsFolder, AFullDiskLeavesTheFileAsItWas)
{
    const std::string good = "{\n\tlevel: [" + levelList("4") + "],\n\tvolume: 0.5\n}\n";
    const std::string damaged = "{ level: [4, 2], vol";
    for (const std::string& old : {good, damaged}) {
        SCOPED_TRACE(old);
        write(old);
        EXPECT_EXIT(winOnAFullDisk(path), ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(read(), old);
        if (old == damaged) {
            EXPECT_EQ(read(path + ".unreadable"), damaged);
        }
        EXPECT_EQ(namesIn(folder).size(), old == damaged ? 2u : 1u) << "a temporary file was left behind";
        std::remove((path + ".unreadable").c_str());
    }
}

TEST_F(SettingsFolder, WinCountAtItsLargestStaysThere)
{
    Settings settings(path);
    settings.load();
    settings.levels[3] = std::numeric_limits<int32_t>::max();
    EXPECT_TRUE(settings.recordWin(3));
    EXPECT_EQ(settings.levels[3], std::numeric_limits<int32_t>::max());
    EXPECT_EQ(settings.unlocked, 6);
}

TEST(Settings, UnlockedFollowsTheHighestWin)
{
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 3}, {9, 12}, {46, 49}, {47, 49}, {49, 49}};
    for (const auto& [won, unlocked] : cases) {
        Settings settings("/nonexistent/settings");
        if (won >= 0)
            settings.levels[static_cast<std::size_t>(won)] = 1;
        settings.updateUnlocked();
        EXPECT_EQ(settings.unlocked, unlocked) << "won " << won;
    }
}

TEST(Settings, FirstUnfinished)
{
    struct Case {
        const char* name;
        int wonFrom, wonTo; // inclusive range of levels won once
        int alsoWon;        // one more level won, or -1
        int expected;
    };
    const Case cases[] = {
        {"nothing won", 0, -1, -1, 0},
        {"levels 0 to 9", 0, 9, -1, 10},
        {"a gap before the highest", 0, 3, 7, 8},
        {"everything", 0, 49, -1, 49},
        {"only the last", 49, 49, -1, 0},
        {"the last and 0 to 6", 0, 6, 49, 7},
    };
    for (const Case& c : cases) {
        Settings settings("/nonexistent/settings");
        for (int i = c.wonFrom; i <= c.wonTo; ++i)
            settings.levels[static_cast<std::size_t>(i)] = 1;
        if (c.alsoWon >= 0)
            settings.levels[static_cast<std::size_t>(c.alsoWon)] = 1;
        EXPECT_EQ(settings.firstUnfinished(), c.expected) << c.name;
    }
}

} // namespace
} // namespace verda
