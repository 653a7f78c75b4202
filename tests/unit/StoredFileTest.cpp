#include "FileContents.h"
#include "TemporaryFolder.h"

#include "services/StoredFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verda {
namespace {

void writePlain(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

mode_t modeOf(const std::string& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

class StoredFileTest : public ::testing::Test {
protected:
    std::string at(const std::string& name) const { return folder.path() + "/" + name; }
    test::TemporaryFolder folder{"stored-file"};
};

TEST_F(StoredFileTest, ReadsOnlyARegularFileOfASaneSize)
{
    writePlain(at("plain"), "{ level: [1] }\n");
    ::symlink(at("plain").c_str(), at("linked").c_str());
    ::mkdir(at("folder").c_str(), 0755);
    ::mkfifo(at("fifo").c_str(), 0644); // nobody writes to it: a blocking open would hang here
    writePlain(at("huge"), std::string(storedFile::MaxBytes + 1, 'x'));
    ::symlink("/dev/zero", at("zeros").c_str());

    struct Case {
        const char* name;
        storedFile::ReadResult result;
    } cases[] = {
        {"plain", storedFile::ReadResult::Read},       {"linked", storedFile::ReadResult::Read},
        {"missing", storedFile::ReadResult::Missing},  {"folder", storedFile::ReadResult::Unreadable},
        {"fifo", storedFile::ReadResult::Unreadable},  {"huge", storedFile::ReadResult::Unreadable},
        {"zeros", storedFile::ReadResult::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "left over";
        EXPECT_EQ(storedFile::read(at(c.name), text), c.result);
        EXPECT_EQ(text, c.result == storedFile::ReadResult::Read ? "{ level: [1] }\n" : "");
    }
}

TEST_F(StoredFileTest, AWriteReplacesTheWholeFileAndKeepsItsPermissions)
{
    writePlain(at("options"), "a much longer old text than the new one\n");
    ::chmod(at("options").c_str(), 0600);
    ASSERT_TRUE(storedFile::write(at("options"), "new\n"));
    EXPECT_EQ(test::readFile(at("options")), "new\n");
    EXPECT_EQ(modeOf(at("options")), 0600u);

    ASSERT_TRUE(storedFile::write(at("fresh"), "made\n"));
    EXPECT_EQ(test::readFile(at("fresh")), "made\n");
}

// A dotfiles manager's link stays a link, and the file it points to gets the new text.
TEST_F(StoredFileTest, AWriteThroughALinkLandsAtItsTarget)
{
    writePlain(at("kept"), "old\n");
    ::symlink(at("kept").c_str(), at("options").c_str());
    ASSERT_TRUE(storedFile::write(at("options"), "new\n"));
    struct stat link {};
    ASSERT_EQ(::lstat(at("options").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(test::readFile(at("kept")), "new\n");
}

// A write that cannot replace what stands under the name leaves it as it was, and no
// temporary file behind.
TEST_F(StoredFileTest, AFailedWriteLeavesWhatWasThereAndNoTemporaryFile)
{
    ::mkdir(at("options").c_str(), 0755);
    writePlain(at("options/inside"), "old\n");
    EXPECT_FALSE(storedFile::write(at("options"), "new\n"));
    EXPECT_EQ(test::readFile(at("options/inside")), "old\n");
    DIR* listing = ::opendir(folder.path().c_str());
    ASSERT_NE(listing, nullptr);
    int entries = 0;
    while (const dirent* entry = ::readdir(listing))
        entries += entry->d_name[0] == '.' ? 0 : 1;
    ::closedir(listing);
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

// Where the folder takes no new file the file is written over in place, but only once the room
// for all of the new text is taken: short of room, it keeps its old text. A path that is not
// absolute is never written (it would land wherever the game was started).
TEST_F(StoredFileTest, InPlaceOnlyWithRoomForTheWholeText)
{
    writePlain(at("options"), "old text\n");
    ::chmod(at("options").c_str(), 0666);
    ::chmod(folder.path().c_str(), 0555);
    // Root may write anywhere, so the game runs as an ordinary user here.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0)
                std::_Exit(2);
            const bool shortWrite = storedFile::write(at("options"), "new\n");
            signal(SIGXFSZ, SIG_IGN);
            rlimit small{};
            small.rlim_cur = small.rlim_max = 16;
            setrlimit(RLIMIT_FSIZE, &small);
            const bool longWrite = storedFile::write(at("options"), "a text too long for the room left\n");
            std::_Exit(shortWrite && !longWrite ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    ::chmod(folder.path().c_str(), 0700);
    EXPECT_EQ(test::readFile(at("options")), "new\n");

    EXPECT_FALSE(storedFile::write("options", "anywhere\n"));
    std::string text;
    EXPECT_EQ(storedFile::read("options", text), storedFile::ReadResult::Missing);
}

} // namespace
} // namespace verda
