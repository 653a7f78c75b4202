// The single-instance guard, the "-2" rule and opening a web page.
#include "platform/InstanceGuard.h"
#include "platform/OpenUrl.h"
#include "services/CommandLine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace verda {
namespace {

// A name of this test process alone, so that a running game is never disturbed.
std::string privateName(const char* what)
{
    return std::string("verda-test-") + what + "-" + std::to_string(getpid());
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
        folder = std::filesystem::temp_directory_path() / privateName("open-url");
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
    void TearDown() override
    {
        setenv("PATH", oldPath.c_str(), 1);
        std::filesystem::remove_all(folder);
    }

    // The lines the stand-in wrote, once it has (empty after a few seconds without).
    std::vector<std::string> recorded()
    {
        for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> lines;
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path folder;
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
    for (int i = 0; i < 500 && std::filesystem::exists(entry); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(std::filesystem::exists(entry));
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
