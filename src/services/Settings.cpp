/*
 * Keeps the win counts and the volume, and merges the counts with those in the file at each save.
 * load() and the merge share readText(), which has SettingsParser write straight into a record;
 * text() goes the other way. save() hands mergedWith() to storedFile::update, which reads, merges
 * and writes as one step. load() has to come before save(), since it alone sets pathKnown. The
 * unlocked limit is derived from the counts and has to be recomputed when they change.
 */
#include "services/Settings.h"

#include "platform/DebugOutput.h"
#include "platform/UserDataFolder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace verda {

Settings& Settings::instance()
{
    static Settings* settings = [] {
        // Without a data folder there is nowhere to keep the progress (and it was said so).
        const std::string folder = userDataFolder();
        auto* created = new Settings(folder.empty() ? std::string() : folder + "settings");
        created->load();
        return created;
    }();
    return *settings;
}

Settings::Settings(std::string path) : filePath(std::move(path)) {}

bool Settings::load()
{
    pathKnown = !filePath.empty();
    std::string contents;
    if (storedFile::read(filePath, contents) == storedFile::ReadResult::Unreadable) {
        tellCannotRead();
        return false;
    }
    // A missing file leaves the contents empty, so it fails here just as an empty one does.
    return !contents.empty() && readText(contents);
}

bool Settings::readText(const std::string& contents)
{
    SettingsParser parser(*this);
    if (!parser.parse(contents.c_str()))
        return false;
    // Only blanks may follow the settings object; a zero byte, which ends the parse, is none.
    const auto end = static_cast<std::size_t>(parser.stoppedAt() - contents.c_str());
    if (contents.find_first_not_of(" \t\n\v\f\r", end) != std::string::npos)
        return false;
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
    // %g writes up to six significant digits and no trailing zeros: 0.5 becomes "0.5" and 1
    // becomes "1".
    std::snprintf(volumeText, sizeof volumeText, "%g", static_cast<double>(volume));
    out += "],\n\tvolume: ";
    out += volumeText;
    out += "\n}\n";
    return out;
}

bool Settings::save()
{
    if (!pathKnown)
        return false;
    // Tells a merge that chose to write nothing from a write that failed: errno is reported only
    // for the second.
    bool refused = false;
    const bool saved = storedFile::update(filePath, [this, &refused](storedFile::ReadResult result, const std::string& current) {
        std::optional<std::string> merged = mergedWith(result, current);
        refused = !merged;
        return merged;
    });
    if (!saved && !refused)
        debugOutput(("The settings could not be saved in " + filePath + ": " + std::strerror(errno)).c_str());
    return saved;
}

// Counts are merged by the larger value, not added: 2, 0 here and 1, 3 in the file become 2, 3.
// The merged counts also stay in this record, while the volume written is this record's own.
std::optional<std::string> Settings::mergedWith(storedFile::ReadResult result, const std::string& current)
{
    if (result == storedFile::ReadResult::Unreadable) {
        tellCannotRead();
        return std::nullopt;
    }
    // A missing or empty file has nothing to merge or to keep aside, so it is simply written.
    if (result == storedFile::ReadResult::Read && !current.empty()) {
        // The file is parsed into a second record, so that a damaged one cannot leave half-read
        // values in this one.
        Settings saved(filePath);
        if (saved.readText(current)) {
            // Another game may have won levels since this one read the file.
            for (std::size_t i = 0; i < levels.size(); ++i)
                levels[i] = std::max(levels[i], saved.levels[i]);
            updateUnlocked();
        } else if (!keepUnreadableFile(current)) {
            return std::nullopt;
        }
    }
    return text();
}

// Someone's progress may still be in a file that does not read as settings: it is kept aside
// before anything is written over it.
bool Settings::keepUnreadableFile(const std::string& current)
{
    const std::string kept = filePath + ".unreadable";
    if (!storedFile::keepCopy(filePath, kept, current))
        return false;
    debugOutput(("The settings file could not be read; it is kept as " + kept).c_str());
    return true;
}

void Settings::tellCannotRead()
{
    if (toldCannotRead)
        return;
    toldCannotRead = true;
    debugOutput(("The settings file " + filePath +
                 " cannot be read: the game plays without the progress it holds and saves nothing over it")
                    .c_str());
}

bool Settings::recordWin(int level)
{
    // A level out of range counts nothing, though the record is still saved. The test against the
    // maximum keeps the addition from overflowing.
    if (level >= 0 && level < LevelCount && levels[static_cast<std::size_t>(level)] < std::numeric_limits<int32_t>::max())
        levels[static_cast<std::size_t>(level)] += 1;
    updateUnlocked();
    return save();
}

// Only the highest level won matters, not gaps below it. With levels numbered from 0, a win on
// level 4 gives 7, and one on level 48 gives 49 rather than 51.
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
    // With the last level won there is nothing beyond it to offer, so the search turns to the
    // gaps, lowest first.
    if (levels[LevelCount - 1] > 0) {
        for (int i = 0; i < LevelCount; ++i)
            if (levels[static_cast<std::size_t>(i)] <= 0)
                return i;
        return LevelCount - 1;
    }
    // Gaps are passed over here: wins on levels 0 and 5 give 6, although 1 to 4 are not won.
    // Starting at the last level but one keeps i + 1 in range.
    for (int i = LevelCount - 2; i >= 0; --i)
        if (levels[static_cast<std::size_t>(i)] > 0)
            return i + 1;
    return 0;
}

// Accepts only the first "level" array. A second one, or an array nested inside it, returns false
// and so fails the file.
bool SettingsParser::arrayBegin(const std::string& name)
{
    count = 0;
    inLevelArray = name == "level" && !levelRead;
    levelRead = levelRead || inLevelArray;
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
        // A level is won a number of times: a count below zero is none.
        if (count < Settings::LevelCount)
            settings.levels[static_cast<std::size_t>(count)] = std::max(value.asInteger(), 0);
        // Elements past the last level are counted but dropped, and a shorter array leaves the
        // remaining levels as they were.
        ++count;
        return true;
    }
    // "level" may also be a single number, meaning that many levels from the start were won once:
    // 3 sets levels 0, 1 and 2 to 1.
    if (name == "level" && !levelRead) {
        levelRead = true;
        const int32_t won = std::clamp(value.asInteger(), 0, Settings::LevelCount);
        for (int i = 0; i < won; ++i)
            settings.levels[static_cast<std::size_t>(i)] = 1;
        return true;
    }
    if (name == "volume" && !volumeRead) {
        volumeRead = true;
        const bool numeric = value.type == JSONType::Integer || value.type == JSONType::Real;
        const float volume = numeric ? value.asFloat() : 0.0f;
        // NaN is tested first because std::clamp would let it through. A volume that is not a
        // number at all also becomes 0.
        settings.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
        return true;
    }
    return false;
}

} // namespace verda
