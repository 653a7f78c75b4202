/*
 * Fetches a level's text either from the asset archive or from a plain file, chosen by whether the
 * level has a number. Both routes refuse text above the same size limit and report failure through
 * a message that names the level. The archive is kept between calls, so a run over many numbered
 * levels loads it once.
 */
#include "LevelReader.h"

#include "services/AssetArchive.h"
#include "SimOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace verda {

// Defined here, where AssetArchive is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
LevelReader::LevelReader() = default;
LevelReader::~LevelReader() = default;

bool LevelReader::read(const LevelChoice& level, std::string& text, std::string& error)
{
    return level.number >= 0 ? readArchived(level.number, text, error) : readFile(level.path, text, error);
}

bool LevelReader::readArchived(int number, std::string& text, std::string& error)
{
    if (!archiveTried) {
        // Set before the outcome is known, so a failed load is not tried again and later numbered
        // levels fail at once.
        archiveTried = true;
        archive = AssetArchive::load("assets.zip");
    }
    const std::string name = "level " + std::to_string(number);
    if (!archive) {
        error = name + " cannot be read: there is no readable assets.zip in the working directory";
        return false;
    }
    const std::string entry = "assets/levels/level." + std::to_string(number);
    AssetData data = archive->readFile(entry);
    if (!data) {
        error = name + " cannot be read: assets.zip has no readable " + entry;
        return false;
    }
    if (data.size > MaxLevelBytes) {
        error = name + " is too large to be a level (" + std::to_string(data.size) + " bytes)";
        return false;
    }
    text.assign(data.text(), data.size);
    return true;
}

bool LevelReader::readFile(const std::string& path, std::string& text, std::string& error)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = "level " + path + " cannot be read: " + std::strerror(errno);
        return false;
    }
    // Directories and pipes are turned away before fopen, which could block on a pipe.
    if (!S_ISREG(info.st_mode)) {
        error = "level " + path + " cannot be read: not a regular file";
        return false;
    }
    if (static_cast<std::size_t>(info.st_size) > MaxLevelBytes) {
        error = "level " + path + " is too large to be a level (" + std::to_string(info.st_size) + " bytes)";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "level " + path + " cannot be read: " + std::strerror(errno);
        return false;
    }
    text.clear();
    char buffer[65536];
    bool failed = false;
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        text.append(buffer, got);
        if (text.size() > MaxLevelBytes) {
            failed = true; // it grew while we read it
            break;
        }
        // A short read means end of file or an error, and ferror tells them apart. A file of
        // exactly 65536 bytes takes a second read that returns 0.
        if (got < sizeof buffer) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    // On this path text may already hold part of the file.
    if (failed) {
        error = "level " + path + " cannot be read";
        return false;
    }
    return true;
}

} // namespace verda
