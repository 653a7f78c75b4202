#include "services/Settings.h"

#include "platform/DebugOutput.h"
#include "platform/UserDataFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <unistd.h>

namespace verda {

Settings& Settings::instance()
{
    static Settings* settings = [] {
        auto* created = new Settings(userDataFolder() + "settings");
        created->load();
        return created;
    }();
    return *settings;
}

Settings::Settings(std::string path) : filePath(std::move(path)) {}

bool Settings::load()
{
    pathKnown = true;
    std::ifstream file(filePath);
    std::string contents;
    for (std::string line; std::getline(file, line);)
        contents += line + "\n";
    if (contents.empty())
        return false;

    SettingsParser parser(*this);
    if (!parser.parse(contents.c_str())) {
        // Someone's progress may still be in there: it is kept aside before the first save.
        unreadable = true;
        return false;
    }
    updateUnlocked();
    return true;
}

std::string Settings::text() const
{
    std::string out = "{\n\tlevel: [";
    for (int i = 0; i < LevelCount; ++i) {
        if (i > 0)
            out += ", ";
        out += std::to_string(levels[static_cast<std::size_t>(i)]);
    }
    char volumeText[32];
    std::snprintf(volumeText, sizeof volumeText, "%g", static_cast<double>(volume));
    out += "],\n\tvolume: ";
    out += volumeText;
    out += "\n}\n";
    return out;
}

namespace {
// Writes the whole text to an open file and flushes it to the disk; true when all of it is.
bool writeAll(int fd, const std::string& contents)
{
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}
} // namespace

bool Settings::save()
{
    if (!pathKnown)
        return false;
    if (unreadable && !keepUnreadableFile())
        return false;
    const std::string contents = text();
    return replaceFile(contents) || overwriteFile(contents);
}

bool Settings::keepUnreadableFile()
{
    const std::string kept = filePath + ".unreadable";
    if (std::rename(filePath.c_str(), kept.c_str()) != 0)
        return false;
    unreadable = false;
    debugOutput(("The settings file could not be read; it is kept as " + kept).c_str());
    return true;
}

bool Settings::replaceFile(const std::string& contents) const
{
    const std::string temporary = filePath + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool complete = writeAll(fd, contents);
    ::close(fd);
    if (!complete || std::rename(temporary.c_str(), filePath.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool Settings::overwriteFile(const std::string& contents) const
{
    const int fd = ::open(filePath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Written over the old text first and cut to length after, so that until the cut the file
    // holds the new progress or, should the writing fail half-way, at worst a mix that the
    // next start keeps aside as unreadable.
    const bool complete = writeAll(fd, contents) && ::ftruncate(fd, static_cast<off_t>(contents.size())) == 0;
    ::close(fd);
    return complete;
}

bool Settings::recordWin(int level)
{
    if (level >= 0 && level < LevelCount && levels[static_cast<std::size_t>(level)] < std::numeric_limits<int32_t>::max())
        levels[static_cast<std::size_t>(level)] += 1;
    updateUnlocked();
    return save();
}

void Settings::updateUnlocked()
{
    int last = -1;
    for (int i = 0; i < LevelCount; ++i)
        if (levels[static_cast<std::size_t>(i)] > 0)
            last = i;
    unlocked = last < 0 ? 0 : std::min(last + 3, LevelCount - 1);
}

int Settings::firstUnfinished() const
{
    if (levels[LevelCount - 1] > 0) {
        for (int i = 0; i < LevelCount; ++i)
            if (levels[static_cast<std::size_t>(i)] <= 0)
                return i;
        return LevelCount - 1;
    }
    for (int i = LevelCount - 2; i >= 0; --i)
        if (levels[static_cast<std::size_t>(i)] > 0)
            return i + 1;
    return 0;
}

bool SettingsParser::arrayBegin(const std::string& name)
{
    count = 0;
    inLevelArray = name == "level";
    return inLevelArray;
}

bool SettingsParser::arrayEnd(const Entry& /*closing*/)
{
    inLevelArray = false;
    return true;
}

bool SettingsParser::value(const std::string& name, const JSONValue& value)
{
    if (inLevelArray) {
        if (count < Settings::LevelCount)
            settings.levels[static_cast<std::size_t>(count)] = value.asInteger();
        ++count;
        return true;
    }
    if (name == "level") {
        const int32_t won = std::clamp(value.asInteger(), 0, Settings::LevelCount);
        for (int i = 0; i < won; ++i)
            settings.levels[static_cast<std::size_t>(i)] = 1;
        return true;
    }
    if (name == "volume") {
        const bool numeric = value.type == JSONType::Integer || value.type == JSONType::Real;
        const float volume = numeric ? value.asFloat() : 0.0f;
        settings.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
        return true;
    }
    return false;
}

} // namespace verda
