#include "services/StoredFile.h"

#include "platform/WriteAll.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace verda::storedFile {

namespace {

// Closes a file descriptor when it goes.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int get() const { return fd; }
    // Closes it now; false when the close reports a failed write.
    bool close()
    {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }

private:
    int fd;
};

// The game's processes take this lock on a folder to read a file in it again and write it as
// one step. A lock that another process keeps for long (a game stopped in a debugger) is waited
// for only a while: the write then goes ahead without it rather than hang the game.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) : folder(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        for (int attempt = 0; this->folder.get() >= 0 && attempt < 400; ++attempt) {
            if (::flock(this->folder.get(), LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR))
                return; // locked, or a file system without locks
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

private:
    OpenFile folder; // closing it lets the lock go
};

bool absolute(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

// Where a write lands: the file itself, or the target of the symbolic link it is.
std::string writtenPath(const std::string& path)
{
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char target[PATH_MAX];
    if (::realpath(path.c_str(), target))
        return target;
    return path; // a dangling link is replaced by the file
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file is readable by all and writable by its owner, as far as the process's umask lets
// it be (mkostemp makes it private; the umask is read back as it is set).
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

// The rename is on the disk once its folder is.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes over an existing file of one name, for a folder that allows no new file beside it.
// The room for the whole text is taken first, so that a full disk leaves the file as it was;
// then the new text goes over the old and the file is cut to its length.
bool writeInPlace(const std::string& target, const std::string& text)
{
    OpenFile file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0)
        return false;
    // Another name of the same file (a copy kept aside as a hard link) would change with it.
    if (!S_ISREG(status.st_mode) || status.st_nlink != 1) {
        errno = EPERM;
        return false;
    }
    const auto length = static_cast<off_t>(text.size());
    if (length > status.st_size) {
        const int error = ::posix_fallocate(file.get(), 0, length);
        if (error != 0) {
            errno = error;
            return false;
        }
    }
    return writeAll(file.get(), text) && ::ftruncate(file.get(), length) == 0 && ::fsync(file.get()) == 0 &&
           file.close();
}

} // namespace

ReadResult read(const std::string& path, std::string& text)
{
    text.clear();
    if (!absolute(path))
        return ReadResult::Missing;
    // Non-blocking, so that a FIFO in the file's place cannot hold the game up.
    OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    // A path through something that is not a folder leads nowhere: no file is there.
    if (file.get() < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<unsigned long long>(status.st_size) > MaxBytes)
        return ReadResult::Unreadable;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ReadResult::Unreadable;
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        // The file grew while it was read.
        if (text.size() > MaxBytes)
            return ReadResult::Unreadable;
    }
    return ReadResult::Read;
}

bool write(const std::string& path, const std::string& text)
{
    if (!absolute(path)) {
        errno = EINVAL;
        return false;
    }
    const std::string target = writtenPath(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    const mode_t mode = exists ? (existing.st_mode & 07777) : newFileMode();

    std::string temporary = target + ".XXXXXX";
    OpenFile file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0)
        return exists && writeInPlace(target, text);
    const bool written = ::fchmod(file.get(), mode) == 0 && writeAll(file.get(), text) && ::fsync(file.get()) == 0;
    if (!file.close() || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    syncFolder(folderOf(target));
    return true;
}

bool update(const std::string& path, const Merge& merge)
{
    if (!absolute(path)) {
        errno = EINVAL;
        return false;
    }
    const FolderLock lock(folderOf(writtenPath(path)));
    std::string current;
    const ReadResult result = read(path, current);
    const std::optional<std::string> merged = merge(result, current);
    return merged && write(path, *merged);
}

bool keepCopy(const std::string& path, const std::string& copy, const std::string& text)
{
    if (!absolute(path) || !absolute(copy)) {
        errno = EINVAL;
        return false;
    }
    // The link is made under a name of its own, then renamed over the older copy.
    std::string temporary = copy + ".XXXXXX";
    const int placeholder = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (placeholder >= 0) {
        ::close(placeholder);
        ::unlink(temporary.c_str());
        if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            if (::rename(temporary.c_str(), copy.c_str()) == 0) {
                syncFolder(folderOf(copy));
                return true;
            }
            ::unlink(temporary.c_str());
        }
    }
    return write(copy, text);
}

} // namespace verda::storedFile
