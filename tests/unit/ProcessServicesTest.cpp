// The single-instance guard, the "-2" rule, opening a web page and where the progress is kept.
#include "platform/InstanceGuard.h"
#include "platform/OpenUrl.h"
#include "platform/UserDataFolder.h"
#include "services/CommandLine.h"
#include "TemporaryFolder.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace verda {
namespace {

// A name of this test process alone, so that a running game is never disturbed.
std::string privateName(const char* what)
{
    return std::string("verda-test-") + what + "-" + std::to_string(getpid());
}

// XDG_DATA_HOME, then HOME, then the account's home in the password database: the first that
// is an absolute path decides, and without one there is no data folder (never one at the
// root of the file system, or wherever the game was started).
TEST(UserDataFolder, ComesFromTheEnvironmentOrElseTheAccount)
{
    const struct {
        const char* xdg;
        const char* home;
        const char* account;
        const char* folder;
    } cases[] = {
        {"/data", "/home/ann", "/home/ann", "/data/Verda"},
        {nullptr, "/home/ann", "/home/bob", "/home/ann/.local/share/Verda"},
        {"", "/home/ann", "/home/bob", "/home/ann/.local/share/Verda"},
        {"relative/data", "/home/ann", "/home/bob", "/home/ann/.local/share/Verda"},
        {nullptr, nullptr, "/home/bob", "/home/bob/.local/share/Verda"},
        {nullptr, "", "/home/bob", "/home/bob/.local/share/Verda"},
        {nullptr, "ann", "/home/bob", "/home/bob/.local/share/Verda"},
        {nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + ", " + (c.home ? c.home : "(unset)") + ", " +
                     (c.account ? c.account : "(none)"));
        EXPECT_EQ(dataFolderFor(c.xdg, c.home, c.account), c.folder);
    }
}

TEST(InstanceGuard, TheFirstHolderWinsUntilItLetsGo)
{
    const std::string name = privateName("guard");
    auto first = std::make_unique<InstanceGuard>(name);
    EXPECT_FALSE(first->anotherInstanceRuns());
    EXPECT_TRUE(first->holdsName());

    InstanceGuard second(name);
    EXPECT_TRUE(second.anotherInstanceRuns());
    EXPECT_FALSE(second.holdsName());

    InstanceGuard other(privateName("other"));
    EXPECT_FALSE(other.anotherInstanceRuns());

    first.reset();
    InstanceGuard third(name);
    EXPECT_FALSE(third.anotherInstanceRuns());
    EXPECT_TRUE(third.holdsName());
}

// A second start in another process asks the holder to come to the front; the holder hears
// each request once, between its frames, never waiting for one.
TEST(InstanceGuard, ASecondProcessAsksTheHolderToComeForward)
{
    const std::string name = privateName("raise");
    EXPECT_FALSE(InstanceGuard::askHolderToRaise(name)) << "nobody holds the name yet";
    InstanceGuard holder(name);
    ASSERT_TRUE(holder.holdsName());
    EXPECT_FALSE(holder.takeRaiseRequests());

    const auto secondStart = [&name] {
        const pid_t child = fork();
        if (child == 0) {
            InstanceGuard second(name);
            _exit(second.anotherInstanceRuns() && InstanceGuard::askHolderToRaise(name) ? 0 : 1);
        }
        int status = -1;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(secondStart(), 0);
    ASSERT_EQ(secondStart(), 0);
    EXPECT_TRUE(holder.takeRaiseRequests()) << "two starts, one answer";
    EXPECT_FALSE(holder.takeRaiseRequests());

    // A guard that does not hold the name hears nothing.
    InstanceGuard second(name);
    EXPECT_FALSE(second.takeRaiseRequests());
}

TEST(CommandLine, OnlyAFirstArgumentStartingWithMinusTwoAllowsASecondGame)
{
    const struct {
        const char* argument;
        bool allowed;
    } cases[] = {
        {"-2", true}, {"-2x", true}, {"-2 more", true}, {"-22", true},
        {"-3", false}, {"2", false}, {"--2", false}, {" -2", false}, {"-", false}, {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(allowsSecondInstance(c.argument), c.allowed) << (c.argument ? c.argument : "(none)");
}

// Puts a stand-in xdg-open first on PATH that writes its arguments and process id to a file.
class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(scratch.path().empty());
        std::filesystem::create_directories(folder / "bin");
        record = folder / "record";
        const auto script = folder / "bin" / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "{ echo \"$$\"; echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '"
                              << record.string() << ".part'\n/bin/mv '" << record.string() << ".part' '"
                              << record.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        setenv("PATH", (folder / "bin").c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }

    // The lines the stand-in wrote, once it has (empty after a few seconds without).
    std::vector<std::string> recorded()
    {
        test::waitUntil([&] { return std::filesystem::exists(record); }, 5000, 10);
        std::vector<std::string> lines;
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    test::TemporaryFolder scratch{"open-url"};
    const std::filesystem::path folder = scratch.path();
    std::filesystem::path record;
    std::string oldPath;
};

TEST_F(OpenUrlTest, PassesTheUrlAsOneArgumentWithoutAShellAndReapsTheChild)
{
    const std::string url = "https://example.org/a b?x=1;touch \"$HOME/pwned\"&y=`id`";
    openUrl(url);
    const std::vector<std::string> lines = recorded();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "1");
    EXPECT_EQ(lines[2], url);

    // No zombie stays behind: the child's process entry goes away once it has ended.
    const std::string entry = "/proc/" + lines[0];
    EXPECT_TRUE(test::waitUntil([&] { return !std::filesystem::exists(entry); }, 5000, 10)) << entry << " stays";
}

TEST_F(OpenUrlTest, WithoutXdgOpenNothingHappens)
{
    std::filesystem::remove(folder / "bin" / "xdg-open");
    openUrl("https://example.org/");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(record));
}

} // namespace
} // namespace verda
